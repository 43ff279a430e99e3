/*
 * Runs what follows a won level, as a chain of pop-ups where each one's callback starts the next.
 * A normal or rotate win goes through an optional gift, an optional rating prompt, the sliding out
 * of the board and the result dialog; a daily win shows one pop-up and then closes the screen. The
 * shared UIControl supplies the mode, the last win and the pop-ups. Callbacks hold a handle to the
 * screen and check it, since the screen may be gone when they run.
 */
#include "core/UIGame.h"
#include "data/DataGameProgress.h"
#include "data/DataGameUser.h"
#include "platform/engine/services/Log.h"
#include "rewards/RateController.h"
#include "rewards/UITipRate.h"
#include "rewards/UITipTop.h"
#include "ui/UIControl.h"

#include <string>

namespace hex::core {

namespace {

// The wait between the end of one pop-up and the start of the next.
constexpr float kPopupGap = 0.3f;

const char* const kGotGift = "Congratulations!\nGot a gift!";

} // namespace

// The wait's inner callback checks the handle again, because the screen can also go away during
// the wait. Without a gift the rating step follows at once, with no gap.
void UIGame::ResultFlow() {
    ui::UIControl& control = *ui::UIControl::gUIControl;
    engine::Handle<UIGame> self(this);
    const auto thenRateAndScore = [self] {
        if (UIGame* game = self.Get())
            game->StartRoutine(game->DoWaitFor(kPopupGap, [self] {
                if (UIGame* g = self.Get())
                    g->ShowRateAndScore();
            }));
    };
    if (control.gameMode == Define::GameMode::daily) {
        DailyResult();
    } else {
        // The gift was paid with the win.
        if (control.mLastWin && control.mLastWin->giftHints > 0)
            control.ShowTipGetGift(control.mLastWin->giftHints, kGotGift, thenRateAndScore, true);
        else
            ShowRateAndScore();
    }
    // Outside the callbacks, so the pieces are hidden without waiting for the player to close a
    // pop-up.
    HidePieces();
}

void UIGame::DailyResult() {
    ui::UIControl& control = *ui::UIControl::gUIControl;
    engine::Handle<UIGame> self(this);
    const auto leave = [self] {
        if (UIGame* game = self.Get())
            game->Close(true, true, nullptr);
    };
    // A daily level already finished shows a gift of 0 and marks no task again.
    if (control.mDailyLevel && control.mDailyLevel->levelState == Define::LevelState::isFinish) {
        control.ShowTipGetGift(0, "Congratulations!\nCompleted the Daily level!", leave);
        return;
    }
    data::DataGameUser& user = *data::DataGameUser::Instance();
    // The mode name selects both the task to mark and the gift: 3 for easy, 5 for normal, 10 for
    // hard. The task is marked before the pop-up opens, so it does not depend on the pop-up being
    // closed.
    const std::string& name = control.mPresentMode.gameModeName;
    if (name == "DailyEasy") {
        user.FinishEasyDailyTaskState();
        control.ShowTipGetGift(3, kGotGift, leave);
    } else if (name == "DailyNormal") {
        user.FinishNormalDailyTaskState();
        control.ShowTipGetGift(5, kGotGift, leave);
    } else if (name == "DailyHard") {
        user.FinishHardDailyTaskState();
        control.ShowTipGetGift(10, kGotGift, leave);
    }
}

// With no controller, no prompt due or no prompt dialog, the score comes straight away; otherwise
// it waits for a click in the prompt.
void UIGame::ShowRateAndScore() {
    ui::UIControl& control = *ui::UIControl::gUIControl;
    rewards::RateController* rate = rewards::RateController::Instance();
    rewards::UITipRate* tip = control.uiTipRate.Get();
    if (!rate || !rate->IsShowRate() || !tip) {
        ShowScore();
        return;
    }
    control.ShowTipRate(true, nullptr, nullptr);
    engine::Handle<UIGame> self(this);
    tip->SetClickCallback([self] {
        if (UIGame* game = self.Get())
            game->StartRoutine(game->DoWaitFor(kPopupGap, [self] {
                if (UIGame* g = self.Get())
                    g->ShowScore();
            }));
    });
}

void UIGame::ShowScore() {
    engine::Handle<UIGame> self(this);
    // The dialog opens from HideBoard's callback, and opens even if this screen is gone; only the
    // announcement needs the screen.
    HideBoard([self] {
        ui::UIControl& control = *ui::UIControl::gUIControl;
        control.ShowScore(true, nullptr, nullptr);
        if (UIGame* game = self.Get(); game && control.gameMode == Define::GameMode::normal)
            game->AnnounceOpenedMode();
    });
}

// The star total must equal a key exactly: if 20 is a key, a total of 21 does not find it. The
// rotate family's total is left out, as it opens no normal mode.
void UIGame::OpenEarnedMode() {
    const auto opened = gameModeDic.find(ui::UIControl::gUIControl->GetPresentStar());
    if (opened != gameModeDic.end() && opened->first != kBrainModeStars)
        data::DataGameProgress::Instance()->OpenGameMode(opened->second);
}

void UIGame::AnnounceOpenedMode() {
    ui::UIControl& control = *ui::UIControl::gUIControl;
    const int total = control.GetPresentStar();
    engine::Log::Info("normalopenedlevelnum " + std::to_string(total));
    const auto opened = gameModeDic.find(total);
    if (opened == gameModeDic.end())
        return;
    rewards::UITipTop* top = control.uiTipTop.Get();
    control.ShowTipTop(true, nullptr, nullptr);
    if (!top)
        return;
    const data::DataGameModeSave* mode =
        data::DataGameProgress::Instance()->GetGameModeData(opened->second);
    // The rotate family's total is tested first and has its own text; a mode without data gives an
    // empty description.
    top->SetDesc(opened->first == kBrainModeStars ? std::string(rewards::UITipTop::kBrainMode)
                 : mode                           ? mode->DisplayName()
                                                  : std::string());
}

} // namespace hex::core
