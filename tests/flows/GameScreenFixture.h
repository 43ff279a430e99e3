#pragma once

#include "core/DataLevelCsv.h"
#include "core/GameLayouts.h"
#include "core/PieceDrop.h"
#include "core/UIBlock.h"
#include "core/UIBlockBoardControl.h"
#include "core/UIBlockContainer.h"
#include "core/UIGame.h"
#include "data/DataGameProgress.h"
#include "data/Singleton.h"
#include "platform/engine/physics/Collider2D.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/backend/null/NullAudioDevice.h"
#include "rewards/RewardLayouts.h"
#include "rewards/UITipScore.h"
#include "support/TestHost.h"
#include "ui/UIControl.h"
#include "platform/engine/input/EventSystem.h"
#include "platform/engine/scene/Camera.h"
#include "platform/engine/scene/Scene.h"
#include "platform/engine/services/AudioDevice.h"
#include "platform/engine/services/Random.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace hex::flows {

using core::Define;
using engine::Vector2;

// The game screen of a direct start in the headless host: canvas, controller and screen,
// opened on one level. Levels come from the shipped files, or from a line given inline
// that takes the place of chapter 1, level 1.
class GameScreenTest : public ::testing::Test {
protected:
    GameScreenTest() {
        host = std::make_unique<testing::TestHost>();
        host->GetEngine().GetRandom().SetSeed(7);
    }

    engine::Engine& GetEngine() { return host->GetEngine(); }

    // Opens the screen on a shipped level and lets board and tray slide in.
    void Open(Define::GameMode family, int chapter, int level, const std::string& line = "") {
        engine::Scene& scene = host->GetScene();
        engine::GameObject& canvas = scene.CreateGameObject("Canvas");
        canvas.GetTransform().SetLocalScale({0.01f, 0.01f, 1});
        canvas.Rect().SetSize({720, 1280});
        control =
            &scene.CreateGameObject("UIControl", nullptr, false).AddComponent<ui::UIControl>();
        if (!line.empty()) {
            auto* levels = core::DataLevelCsv::Instance();
            auto& list =
                family == Define::GameMode::rotate ? levels->rotateLevelData : levels->allLevelData;
            list[static_cast<std::size_t>(chapter - 1)][static_cast<std::size_t>(level - 1)] = line;
        }
        game = &core::BuildUIGame(GetEngine(), canvas.GetTransform());
        control->canvas = &canvas;
        control->uigame = game;
        rewards::RegisterUITipScoreTemplates(GetEngine());
        control->gameMode = family;
        data::DataGameProgress& progress = *data::DataGameProgress::Instance();
        control->mPresentMode = family == Define::GameMode::rotate
                                    ? *progress.GetRotateGameModeData(chapter)
                                    : *progress.GetGameModeData(chapter);
        control->mPresentLevelId = level;
        game->Show(false, nullptr, nullptr);
        host->StepSeconds(1.6f);
    }

    engine::NullAudioDevice& Audio() {
        return dynamic_cast<engine::NullAudioDevice&>(GetEngine().GetAudio());
    }
    // Sound names played since the last call, in order.
    std::vector<std::string> TakeSounds() {
        std::vector<std::string> names;
        for (const auto& play : Audio().Plays())
            names.push_back(play.clip.stem().string());
        Audio().ClearPlays();
        return names;
    }

    static Vector2 CanvasOf(const engine::Transform& t) { return core::piece_drop::CanvasOf(t); }

    std::vector<core::UIBlockContainer*> Pieces() {
        std::vector<core::UIBlockContainer*> pieces;
        for (const auto& handle : game->blockContainerList)
            pieces.push_back(handle.Get());
        return pieces;
    }
    core::UIBlockContainer* PieceWithId(int id) {
        for (core::UIBlockContainer* piece : Pieces())
            if (piece->id == id)
                return piece;
        return nullptr;
    }
    core::UIBlock* BoardCell(int column, int row) {
        return game->mBlockBoardControl
            ->blockColumnList[static_cast<std::size_t>(column - 1)]
                             [static_cast<std::size_t>(row - 1)]
            .Get();
    }

    // A point of the canvas where a press reaches this piece (the topmost target there).
    Vector2 PressPoint(core::UIBlockContainer& piece) {
        const auto at = core::piece_drop::PressPoint(GetEngine(), piece);
        if (!at)
            ADD_FAILURE() << "no point of piece " << piece.id << " takes a press";
        return at.value_or(Vector2{});
    }

    // Where to let go so that the piece's cells, dragged at 1.8 times their tray size and
    // 150 units above the pointer, lie centred over these board cells.
    Vector2 DropPointOver(core::UIBlockContainer& piece, const std::vector<Vector2>& cells) {
        return core::piece_drop::DropPointOver(piece, cells);
    }
    std::vector<Vector2> CellsAt(const std::vector<std::pair<int, int>>& positions) {
        std::vector<Vector2> at;
        for (auto [column, row] : positions)
            at.push_back(CanvasOf(BoardCell(column, row)->GetTransform()));
        return at;
    }
    std::vector<Vector2> SolutionOf(int pieceId) {
        std::vector<Vector2> at;
        for (const auto& cell :
             game->blockCombinationInBoardList[static_cast<std::size_t>(pieceId - 1)])
            at.push_back(CanvasOf(cell->GetTransform()));
        return at;
    }

    // A press, a movement in steps, a short hold where the pointer ends, and the release.
    void DragFromTo(Vector2 from, Vector2 to) {
        host->Press(from);
        host->Step();
        for (int i = 1; i <= 8; ++i) {
            host->MoveTo(from + (to - from) * (static_cast<float>(i) / 8));
            host->Step();
        }
        host->Step(3);
        host->Release();
        host->Step(3);
    }
    void DropOn(core::UIBlockContainer& piece, const std::vector<Vector2>& cells) {
        DragFromTo(PressPoint(piece), DropPointOver(piece, cells));
    }

    std::unique_ptr<testing::TestHost> host;
    ui::UIControl* control = nullptr;
    core::UIGame* game = nullptr;
};

// A level line from its nine columns, each of six values top to bottom.
inline std::string Line(const std::vector<std::string>& columns) {
    std::string line;
    for (const std::string& column : columns)
        line += (line.empty() ? "" : ",") + column;
    return line;
}

// Column 3: pieces 1 and 2 of two cells each; column 4: piece 3 of three cells.
inline const std::string kThreePieces =
    Line({"-1;-1;-1;-1;-1;-1", "-1;-1;-1;-1;-1;-1", "1;1;-1;2;2;-1", "3;3;3;-1;-1;-1",
          "-1;-1;-1;-1;-1;-1", "-1;-1;-1;-1;-1;-1", "-1;-1;-1;-1;-1;-1", "-1;-1;-1;-1;-1;-1",
          "-1;-1;-1;-1;-1;-1"});

} // namespace hex::flows
