/*
 * Runs the offer that sells one rotate mode for diamonds, from the tap on the unlock button to the
 * tip's own destruction. UnlockNow either pays, opens the mode and swaps the main panel for the
 * success panel after a delay, or closes and hands over to the notice about too few diamonds.
 * SuccessOK then plays the success panel out and closes. The flags unlocked and closing are shared
 * by these steps and keep a second tap from repeating them.
 */
#include "rewards/UITipUnlock.h"

#include "data/DataGameProgress.h"
#include "data/DataGameUser.h"
#include "data/GameSaveData.h"
#include "platform/engine/scene/CloneMap.h"
#include "platform/engine/scene/Scene.h"
#include "platform/engine/services/Log.h"
#include "ui/UIControl.h"
#include "ui/UIMenu.h"

#include <algorithm>

namespace hex::rewards {

// The mode, unlocked and closing are left out on purpose of the copy: a clone starts with both
// flags false and gets its own mode through SetGameMode.
UITipUnlock::UITipUnlock(const UITipUnlock& other)
    : Cloneable(other), mMain(other.mMain), mUnlock(other.mUnlock), mSuccess(other.mSuccess),
      mSuccessAnim(other.mSuccessAnim), mBtnUnlock(other.mBtnUnlock),
      mBtnSuccessOK(other.mBtnSuccessOK) {}

void UITipUnlock::RemapReferences(const engine::CloneMap& map) {
    UIDialog::RemapReferences(map);
    map.Remap(mMain);
    map.Remap(mUnlock);
    map.Remap(mSuccess);
    map.Remap(mBtnUnlock);
    map.Remap(mBtnSuccessOK);
    for (auto& animation : mSuccessAnim)
        map.Remap(animation);
}

void UITipUnlock::CreatItem() {
    engine::Handle<UITipUnlock> self(this);
    // The listener holds a handle, not a plain pointer, because the tip destroys itself after
    // closing; a call that comes later finds null and does nothing.
    SetBtnOnClick(mBtnUnlock.Get(), [self] {
        if (UITipUnlock* tip = self.Get())
            tip->UnlockNow();
    });
    SetBtnOnClick(mBtnSuccessOK.Get(), [self] {
        if (UITipUnlock* tip = self.Get())
            tip->SuccessOK();
    });
}

void UITipUnlock::BeforeShow() {
    unlocked = false;
    closing = false;
    if (engine::GameObject* main = mMain.Get())
        main->SetActive(true);
    if (engine::GameObject* effect = mUnlock.Get())
        effect->SetActive(false);
    if (engine::GameObject* success = mSuccess.Get())
        success->SetActive(false);
}

void UITipUnlock::UnlockNow() {
    if (unlocked || closing)
        return;
    ui::UIControl& control = *ui::UIControl::gUIControl;
    control.PlayBtnClickAudio();
    data::DataGameUser& user = *data::DataGameUser::Instance();
    // The price must be covered in full: with 60 diamonds the difference is 0 and the unlock goes
    // on, with 59 it is -1 and the tip closes.
    if (user.GetDataCoin().kindOne - kUnlockCost < 0) {
        closing = true;
        // The notice is opened from the close callback, which captures nothing of this tip and so
        // does not depend on it still being there.
        Close(true, false,
              [] { ui::UIControl::gUIControl->ShowTipNoDaimond(true, nullptr, nullptr); });
        return;
    }
    // Set before the payment, so that a second tap returns at the top and cannot pay twice.
    unlocked = true;
    {
        // The price and the opened mode in one write: a run killed between two writes kept
        // one without the other.
        data::SaveBatch oneWrite;
        user.SetUserCoins(-kUnlockCost);
        data::DataGameProgress::Instance()->OpenRotateGameMode(mGameMode.id);
    }
    engine::Log::Info("unlocked rotate mode " + std::to_string(mGameMode.id));
    if (engine::GameObject* effect = mUnlock.Get())
        effect->SetActive(true);
    if (ui::UIMenu* menu = control.uirotatemenu.Get())
        menu->UpdateItemState();
    engine::Handle<UITipUnlock> self(this);
    // The main panel stays for 2 s while the unlock effect shows. The routine checks closing again
    // because the tip may have begun to close in that time.
    StartRoutine(DoWaitFor(kSuccessDelay, [self] {
        UITipUnlock* tip = self.Get();
        if (!tip || tip->closing)
            return;
        if (engine::GameObject* main = tip->mMain.Get())
            main->SetActive(false);
        if (engine::GameObject* success = tip->mSuccess.Get())
            success->SetActive(true);
    }));
}

void UITipUnlock::SuccessOK() {
    if (closing)
        return;
    closing = true;
    ui::UIControl::gUIControl->PlayBtnClickAudio();
    StartRoutine(CloseAfterSuccess());
}

engine::Routine UITipUnlock::CloseAfterSuccess() {
    float longest = 0;
    // The close waits for the slowest animation: durations of 0.3 and 0.5 s give a wait of 0.5 s.
    // With no live animation the wait is 0.
    for (const auto& handle : mSuccessAnim)
        if (engine::TweenAnimation* animation = handle.Get()) {
            animation->PlayBackwards();
            longest = std::max(longest, animation->FullDuration());
        }
    co_await engine::WaitForSeconds(longest);
    Close(true, false, nullptr);
}

void UITipUnlock::Ending() {
    UIDialog::Ending();
    GetScene().Destroy(GetGameObject(), 1.5f);
}

} // namespace hex::rewards
