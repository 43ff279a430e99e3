/*
 * Runs the daily screen, from refreshing its three cards to starting the chosen level. CreatItem
 * wires the buttons and builds the mode records with the two harder ones locked, and BeforeShow
 * lifts those locks by star count and redraws the counts and ticks from the player's save. A press
 * goes through Play, which puts the mode and task on UIControl and opens the game from the
 * callback of Close. The widget lists are read by position, in the order easy, normal, hard.
 */
#include "rewards/UIDaily.h"

#include "ads/AdSdk.h"
#include "core/UIGame.h"
#include "data/DataGameUser.h"
#include "platform/engine/scene/CloneMap.h"
#include "platform/engine/services/Log.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Text.h"
#include "ui/UIControl.h"

namespace hex::rewards {

namespace Log = engine::Log;
using LevelState = core::Define::LevelState;

// Any id other than 26 or 27 yields the hard record, so a wrong id is not reported.
data::DataGameModeSave UIDaily::ModeRecord(int id) {
    switch (id) {
    case 26:
        return {26, "DailyEasy", "block 3 to 6 levels", "0 To Unlock", false, 1};
    case 27:
        return {27, "DailyNormal", "block 5 to 7 levels", "60 To Unlock", true, 1};
    default:
        return {28, "DailyHard", "block 7 to 10 levels", "120 To Unlock", true, 1};
    }
}

void UIDaily::CreatItem() {
    if (mModeBtn.size() == 3) {
        // The listeners hold a handle instead of this, so a press after the dialog has been
        // destroyed does nothing.
        engine::Handle<UIDaily> self(this);
        SetBtnOnClick(mModeBtn[0].Get(), [self] {
            if (self)
                self->DailyEasy();
        });
        SetBtnOnClick(mModeBtn[1].Get(), [self] {
            if (self)
                self->DailyNormal();
        });
        SetBtnOnClick(mModeBtn[2].Get(), [self] {
            if (self)
                self->DailyHard();
        });
    }
    // Normal and hard start with isLock true here, so BeforeShow has to run afterwards before
    // either can be played.
    DailyEasyMode = ModeRecord(26);
    DailyNormalMode = ModeRecord(27);
    DailyHardMode = ModeRecord(28);
}

void UIDaily::BeforeShow() {
    ui::UIControl* control = ui::UIControl::gUIControl;
    const int stars = control ? control->GetPresentStar() : 0;
    if (mStarTxt)
        mStarTxt->text = std::to_string(stars);
    // Both veils go back on first; the star checks below then take off those that are earned.
    if (mModeLock.size() == 2)
        for (auto& lock : mModeLock)
            if (lock)
                lock->SetActive(true);

    data::DataGameUserSave& user = data::DataGameUser::Instance()->GetDataGameUser();
    const std::optional<data::DataGameLevelSave>* tasks[] = {
        &user.dailyEasyTask, &user.dailyNormalTask, &user.dailyHardTask};
    for (std::size_t k = 0; k < 3; ++k) {
        // A task that has not been created yet counts as unsolved and shows 0/1.
        const bool solved = *tasks[k] && (*tasks[k])->levelState == LevelState::isFinish;
        if (mModeText.size() == 3 && mModeText[k])
            mModeText[k]->text = solved ? "1/1" : "0/1";
        if (mModeChecked.size() == 3 && mModeChecked[k])
            mModeChecked[k]->SetActive(solved);
    }

    // mModeLock has no entry for easy, so index 0 is normal and index 1 is hard. With 75 stars
    // normal opens and hard stays locked; with 120 both open. The hard check can sit inside the
    // normal one because kHardStars is the larger limit.
    if (stars >= kNormalStars) {
        DailyNormalMode.isLock = false;
        if (mModeLock.size() == 2 && mModeLock[0])
            mModeLock[0]->SetActive(false);
        if (stars >= kHardStars) {
            DailyHardMode.isLock = false;
            if (mModeLock.size() == 2 && mModeLock[1])
                mModeLock[1]->SetActive(false);
        }
    }
}

void UIDaily::AfterShow() {
    ui::UIDialog::AfterShow();
    ads::AdSdk::ShowSwitchMenuVideo();
}

void UIDaily::DailyEasy() {
    Play(DailyEasyMode, data::DataGameUser::Instance()->GetDataGameUser().dailyEasyTask);
}

void UIDaily::DailyNormal() {
    Play(DailyNormalMode, data::DataGameUser::Instance()->GetDataGameUser().dailyNormalTask);
}

void UIDaily::DailyHard() {
    Play(DailyHardMode, data::DataGameUser::Instance()->GetDataGameUser().dailyHardTask);
}

void UIDaily::Play(data::DataGameModeSave& mode, std::optional<data::DataGameLevelSave>& task) {
    // The veil over a locked card lets presses through, so this test is what keeps a locked mode
    // from starting.
    if (mode.isLock)
        return;
    // Before the first daily step of the day there is nothing to play yet.
    if (!task) {
        Log::Error("UIDaily: " + mode.gameModeName +
                   " has no task yet; the day's tasks come "
                   "with the first visit of the home screen");
        return;
    }
    ui::UIControl* control = ui::UIControl::gUIControl;
    if (!control)
        return;
    control->PlayBtnClickAudio();
    // Mode, level id and task are set before Close, so they are in place by the time its callback
    // calls ShowGame.
    control->mPresentMode = mode;
    control->mPresentLevelId = task->id;
    // Points into the player's save, not at a copy. It stays valid only as long as the optional
    // keeps its value, so the task must not be reset while the level is in use.
    control->mDailyLevel = &*task;
    engine::Handle<UIDaily> self(this);
    Close(true, false, [self] {
        ui::UIControl* running = ui::UIControl::gUIControl;
        if (self && running && running->uigame)
            running->ShowGame(true, self.Get(), nullptr);
    });
}

void UIDaily::DoClose() {
    if (ui::UIControl* control = ui::UIControl::gUIControl)
        control->PlayBtnClickAudio();
    Close(true, true, nullptr);
}

void UIDaily::Update() {
    // The order of the tests matters: TakeBackKey is not called while another dialog is open,
    // which leaves the key press for that dialog.
    if (IsOnlyActiveDialog() && TakeBackKey())
        DoClose();
}

// Each handle this class adds has to be listed here, or a cloned screen would go on driving the
// widgets of the one it was copied from.
void UIDaily::RemapReferences(const engine::CloneMap& map) {
    ui::UIDialog::RemapReferences(map);
    map.Remap(mStarTxt);
    for (auto& button : mModeBtn)
        map.Remap(button);
    for (auto& lock : mModeLock)
        map.Remap(lock);
    for (auto& text : mModeText)
        map.Remap(text);
    for (auto& mark : mModeChecked)
        map.Remap(mark);
}

} // namespace hex::rewards
