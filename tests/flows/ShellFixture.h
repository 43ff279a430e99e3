#pragma once

#include "FirstStart.h"
#include "app/Script.h"
#include "app/ShellScene.h"
#include "core/PieceDrop.h"
#include "core/UIBlock.h"
#include "core/UIBlockContainer.h"
#include "core/UIGame.h"
#include "data/DataGameProgress.h"
#include "platform/engine/backend/null/NullAudioDevice.h"
#include "platform/engine/scene/GameObject.h"
#include "platform/engine/scene/Scene.h"
#include "platform/engine/services/Clock.h"
#include "platform/engine/services/Random.h"
#include "support/TestHost.h"
#include "ui/UIControl.h"
#include "ui/dialog/UIDialog.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace hex::flows {

using engine::Vector2;

// The whole game in the headless host, started on a fixed local time, played with real
// presses, drags and keys. Objects are named as the script names them: "UIHome/mPlay".
class ShellTest : public ::testing::Test {
protected:
    explicit ShellTest(const char* start = "2026-12-24T10:00:00") {
        host = std::make_unique<testing::TestHost>();
        host->GetEngine().GetRandom().SetSeed(7);
        host->GetEngine().GetClock().SetFixed(*engine::Clock::ParseLocalIso(start));
    }

    // Builds the scene (home screen first) and lets the entry animations end.
    void Start(bool listMenus = false) {
        control = &app::BuildShellScene(host->GetEngine(), listMenus);
        CloseLoginTip(*host);
    }

    std::vector<std::string> ActiveDialogs() const {
        std::vector<std::string> names;
        std::vector<ui::UIDialog*> dialogs;
        host->Find("Canvas")->GetComponentsInChildren(dialogs);
        for (const ui::UIDialog* dialog : dialogs)
            names.push_back(dialog->ClassName());
        return names;
    }
    using Names = std::vector<std::string>;

    // Taps what the path names, then lets the screens change.
    void Tap(const std::string& path, float settle = 1) {
        std::string why;
        const auto at = app::Script::FindTarget(host->GetEngine(), path, why);
        ASSERT_TRUE(at) << why;
        host->Tap(*at);
        host->StepSeconds(settle);
    }
    void Back(float settle = 1) {
        host->PressBack();
        host->StepSeconds(settle);
    }
    // A 300-unit drag across the middle, over 0.3 s.
    void Swipe(float dx) {
        host->Drag({360 + dx / 2, 640}, {360 - dx / 2, 640}, 18);
        host->StepSeconds(1);
    }

    // Drags one piece of the level in play onto its cells.
    void PlacePiece(core::UIBlockContainer& piece) {
        namespace drop = core::piece_drop;
        core::UIGame& game = *control->uigame;
        std::vector<Vector2> cells;
        for (const auto& cell :
             game.blockCombinationInBoardList[static_cast<std::size_t>(piece.id - 1)])
            cells.push_back(drop::CanvasOf(cell->GetTransform()));
        const auto from = drop::PressPoint(host->GetEngine(), piece);
        ASSERT_TRUE(from);
        const Vector2 to = drop::DropPointOver(piece, cells, *from); // the host's mouse
        host->Press(*from);
        host->Step();
        for (int i = 1; i <= 8; ++i) {
            host->MoveTo(*from + (to - *from) * (static_cast<float>(i) / 8));
            host->Step();
        }
        host->Step(3);
        host->Release();
        host->Step(3);
    }
    void SolveLevel() {
        for (const auto& handle : control->uigame->blockContainerList)
            if (handle)
                PlacePiece(*handle);
    }

    // Levels of a normal mode won, as the progress store records wins.
    void FinishNormalLevels(int mode, int from, int to) {
        data::DataGameProgress& progress = *data::DataGameProgress::Instance();
        for (int level = from; level <= to; ++level) {
            progress.SetGameModeLevelFinish(mode, level);
            progress.OpenNextLevel(mode, level);
        }
    }

    engine::NullAudioDevice& Audio() {
        return dynamic_cast<engine::NullAudioDevice&>(host->GetEngine().GetAudio());
    }
    std::vector<std::string> TakeSounds() {
        std::vector<std::string> names;
        for (const auto& play : Audio().Plays())
            names.push_back(play.clip.stem().string());
        Audio().ClearPlays();
        return names;
    }

    std::unique_ptr<testing::TestHost> host;
    ui::UIControl* control = nullptr;
};

} // namespace hex::flows
