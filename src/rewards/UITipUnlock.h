#pragma once

#include "data/DataGameModeSave.h"
#include "platform/engine/motion/TweenAnimation.h"
#include "platform/engine/scene/Handle.h"
#include "platform/engine/ui/Button.h"
#include "ui/dialog/UIPopup.h"

#include <vector>

namespace hex::rewards {

// The offer to unlock one rotate mode for 60 diamonds; one per request, destroyed after
// closing.
class UITipUnlock : public engine::Cloneable<UITipUnlock, ui::UIPopup> {
public:
    static constexpr int kUnlockCost = 60;
    static constexpr float kSuccessDelay = 2;

    engine::Handle<engine::GameObject> mMain;
    engine::Handle<engine::GameObject> mUnlock;
    engine::Handle<engine::GameObject> mSuccess;
    std::vector<engine::Handle<engine::TweenAnimation>> mSuccessAnim;
    data::DataGameModeSave mGameMode;
    engine::Handle<engine::Button> mBtnUnlock;
    engine::Handle<engine::Button> mBtnSuccessOK;

    UITipUnlock() = default;
    UITipUnlock(const UITipUnlock& other);

    void SetGameMode(const data::DataGameModeSave& gamemode) { mGameMode = gamemode; }
    // Pays and opens the mode, or closes and says there are too few diamonds. Acts once per
    // showing.
    void UnlockNow();
    // The success panel's animations backwards, then the close.
    void SuccessOK();

    void CreatItem() override;
    void BeforeShow() override;
    // Destroys the object 1.5 s after it has closed.
    void Ending() override;
    void RemapReferences(const engine::CloneMap& map) override;

private:
    engine::Routine CloseAfterSuccess();

    bool unlocked = false;
    bool closing = false;
};

// Too few diamonds for an unlock.
class UITipNoDaimond : public engine::Cloneable<UITipNoDaimond, ui::UIPopup> {};

} // namespace hex::rewards
