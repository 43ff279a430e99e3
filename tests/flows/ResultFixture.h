#pragma once

#include "GameScreenFixture.h"
#include "ads/AdBase.h"
#include "ads/AdSdk.h"
#include "app/ShellScene.h"
#include "FirstStart.h"
#include "data/DataGameUser.h"
#include "data/GameSaveData.h"
#include "platform/device/Device.h"
#include "platform/engine/services/Application.h"
#include "rewards/FBSdk.h"
#include "rewards/RateController.h"
#include "rewards/UIGuides.h"
#include "rewards/UINotices.h"
#include "rewards/UITipGetGift.h"
#include "rewards/UITipRate.h"
#include "rewards/UITipTop.h"
#include "rewards/UITipUnlock.h"
#include "support/TempFolder.h"
#include "ui/UIHome.h"
#include "ui/UIMenu.h"

#include <fstream>
#include <optional>

namespace hex::flows {

using rewards::UITipScore;

// The game scene as the program builds it, with the moves of a player who wins levels.
class ResultFlowTest : public GameScreenTest {
protected:
    ~ResultFlowTest() override { ads::AdSdk::SetCurrentVideo(nullptr); }

    // A fresh engine with an empty save, for the next case of a table.
    void Restart() {
        control = nullptr;
        game = nullptr;
        host.reset();
        host = std::make_unique<testing::TestHost>();
    }

    // The game scene as the program builds it, on its home screen.
    void StartScene() {
        control = &app::BuildShellScene(GetEngine(), false);
        game = control->uigame.Get();
        CloseLoginTip(*host);
    }

    // Plays `level` of `chapter` from the controller, as level selection does.
    void Play(Define::GameMode family, int chapter, int level) {
        if (!control)
            StartScene();
        data::DataGameProgress& progress = *data::DataGameProgress::Instance();
        control->gameMode = family;
        control->mPresentMode = family == Define::GameMode::rotate
                                    ? *progress.GetRotateGameModeData(chapter)
                                    : *progress.GetGameModeData(chapter);
        control->mPresentLevelId = level;
        control->uihome->HideSilently();
        control->ShowGame(false, nullptr, nullptr);
        host->StepSeconds(1.6f);
        if (ui::UIDialog* guide = control->uiTipRotateGuide.Get(); guide && guide->IsShow())
            guide->HideSilently();
    }

    // Every piece dragged onto its place (turned upright first in the rotate family).
    void Solve() {
        for (core::UIBlockContainer* piece : Pieces()) {
            for (int taps = 0; std::fmod(piece->GetTransform().LocalRotation(), 360.0f) != 0;
                 ++taps) {
                ASSERT_LT(taps, 6);
                host->Tap(PressPoint(*piece));
            }
            DropOn(*piece, SolutionOf(piece->id));
        }
        ASSERT_TRUE(game->mWin);
    }

    // Solves, takes a tenth level's gift, then waits for the result dialog and its count.
    UITipScore* WinToResult() {
        Solve();
        host->StepSeconds(1.6f);
        if (Gift().IsShow()) {
            TapButton(Gift().mBtnOK);
            host->StepSeconds(0.5f);
        }
        host->StepSeconds(2);
        UITipScore* score = control->mTipScore.Get();
        if (score)
            host->StepSeconds(4);
        return score;
    }

    // Finished levels of a mode set straight in the store, for star totals.
    static void FinishLevels(Define::GameMode family, int modeId, int count) {
        data::DataGameProgress& progress = *data::DataGameProgress::Instance();
        const bool rotate = family == Define::GameMode::rotate;
        data::DataGameModeSave* mode =
            rotate ? progress.GetRotateGameModeData(modeId) : progress.GetGameModeData(modeId);
        auto& list = rotate ? progress.GetRotateDataGameModeProgressList()
                            : progress.GetDataGameModeProgressList();
        for (int i = 0; i < count; ++i)
            mode->levels[static_cast<std::size_t>(mode->levels.size() - 1 - i)].levelState =
                Define::LevelState::isFinish;
        list[static_cast<std::size_t>(modeId - 1)] += count;
        rotate ? progress.SaveRotate() : progress.Save();
    }

    template <class T> void TapButton(const engine::Handle<T>& button) {
        ASSERT_TRUE(button && button->GetGameObject().ActiveInHierarchy());
        host->Tap(CanvasOf(button->GetTransform()));
    }

    int Hints() { return data::DataGameUser::Instance()->GetDataGameUser().tipGifts; }
    int Diamonds() { return data::DataGameUser::Instance()->GetDataCoin().kindOne; }
    rewards::UITipGetGift& Gift() { return *control->uiTipGetGift; }
};

} // namespace hex::flows
