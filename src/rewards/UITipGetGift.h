#pragma once

#include "platform/engine/scene/Handle.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Text.h"
#include "ui/dialog/UIPopup.h"

#include <deque>
#include <string>

namespace hex::rewards {

// The gift pop-up, the one way hints are given as a reward. A gift's hints are the
// player's from the moment it is handed over (Give), so quitting with the pop-up open
// loses nothing; gifts handed over while one is showing wait their turn, and OK only
// closes.
class UITipGetGift : public engine::Cloneable<UITipGetGift, ui::UIPopup> {
public:
    static constexpr const char* kAlreadySolved =
        "You have already solved it.\nCome back tomorrow!";

    engine::Handle<engine::GameObject> mGiftBulb;
    engine::Handle<engine::Text> mTipsNum;
    engine::Handle<engine::Text> mTipsDesc;
    engine::Handle<engine::Button> mBtnOK;
    // The hints of the gift on show.
    int tipsNum = 0;
    // Runs once when the gift on show has been closed with OK.
    ui::Callback onClickCallback;

    UITipGetGift() = default;
    UITipGetGift(const UITipGetGift& other);

    // Adds `giftnum` hints (0: none, the already-solved text) and shows the gift, at once
    // when the pop-up is free, else after the gifts before it. `onClick` runs once after
    // this gift's OK.
    // A gift `alreadyPaid` is only shown.
    void Give(int giftnum, std::string desc, ui::Callback onClick, bool alreadyPaid = false);
    // Shows a gift's amount and text: 0 hides the bulb and says it was already solved.
    void SetGiftText(int giftnum, const std::string& desc);
    void SetClickCallback(ui::Callback cb) { onClickCallback = std::move(cb); }
    void OKBtn();
    // Gifts waiting behind the one on show.
    std::size_t Pending() const { return pending.size(); }

    void CreatItem() override;
    void BeforeShow() override;
    // The back key cannot dismiss a gift; only OK can.
    void DoClose() override {}
    void RemapReferences(const engine::CloneMap& map) override;

private:
    struct Gift {
        int amount;
        std::string desc;
        ui::Callback onClick;
    };
    void ShowNext();

    std::deque<Gift> pending;
    // OK was pressed for the gift on show.
    bool closing = false;
};

} // namespace hex::rewards
