#pragma once

#include "platform/engine/scene/Handle.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Toggle.h"
#include "ui/dialog/UIPopup.h"

#include <vector>

namespace hex::rewards {

// Five stars to rate the game. A star rates once per showing and pays 2 hints through the
// gift pop-up; the close button goes straight on and records nothing.
class UITipRate : public engine::Cloneable<UITipRate, ui::UIPopup> {
public:
    static constexpr int kRateGift = 2;

    engine::Handle<engine::Button> mBtnClose;
    std::vector<engine::Handle<engine::Toggle>> mStars;
    bool init = false;
    // Runs when the rating step is over: after the gift, or at once on close.
    ui::Callback onClickCallback;

    UITipRate() = default;
    UITipRate(const UITipRate& other);

    void SetClickCallback(ui::Callback cb) { onClickCallback = std::move(cb); }
    void StarOne(bool ison);
    void StarTwo(bool ison);
    void StarThree(bool ison);
    void StarFour(bool ison);
    void StarFive(bool ison);
    void StarMark(int num);
    void CloseDialog();

    void CreatItem() override;
    void BeforeShow() override;
    // The back key does not close the rating.
    void DoClose() override {}
    void RemapReferences(const engine::CloneMap& map) override;

private:
    void Init();

    // A star or the close button has acted in this showing.
    bool answered = false;
};

} // namespace hex::rewards
