// Pictures of the game screen for the docs: a level at start, a piece dragged over its place
// with the preview shadow, a rotate level with turned pieces, and the win animation.
//   hex_game_screenshots OUTPUT_FOLDER
#include "core/DataLevelCsv.h"
#include "core/GameLayouts.h"
#include "core/UIBlock.h"
#include "core/UIBlockContainer.h"
#include "core/UIGame.h"
#include "data/DataGameProgress.h"
#include "data/Singleton.h"
#include "platform/engine/services/Log.h"
#include "platform/engine/render/Renderer.h"
#include "platform/engine/backend/sdl/SdlRenderer.h"
#include "support/TestHost.h"
#include "ui/UIControl.h"
#include "platform/engine/backend/sdl/SpriteLibrary.h"
#include "platform/engine/scene/Camera.h"
#include "platform/engine/scene/Scene.h"
#include "platform/engine/services/Random.h"
#include "platform/engine/scene/GameObject.h"

#include <cmath>
#include <filesystem>
#include <iostream>
#include <memory>

namespace {

using hex::core::Define;
using hex::engine::Vector2;

// A game screen in a headless host of its own, opened on one level, then driven by pointer input
// and saved. The host owns the engine and the scene; game only points into that scene, so it is
// valid no longer than the host.
class Screen {
public:
    // The controller gets its mode, chapter data and level before Show opens the screen. The 1.6 s
    // that follow let board and tray slide in, so positions read afterwards are settled.
    Screen(Define::GameMode family, int chapter, int level) {
        host = std::make_unique<hex::testing::TestHost>();
        // A fixed seed makes the engine's random draws repeat from run to run, so a picture
        // changes only when the game does.
        host->GetEngine().GetRandom().SetSeed(11);
        hex::engine::Scene& scene = host->GetScene();
        hex::engine::GameObject& canvas = scene.CreateGameObject("Canvas");
        // Canvas units are hundredths of a world unit: 720 by 1280 becomes 7.2 by 12.8 in the
        // world.
        canvas.GetTransform().SetLocalScale({0.01f, 0.01f, 1});
        canvas.Rect().SetSize({720, 1280});
        auto& control =
            scene.CreateGameObject("UIControl", nullptr, false).AddComponent<hex::ui::UIControl>();
        game = &hex::core::BuildUIGame(host->GetEngine(), canvas.GetTransform());
        control.gameMode = family;
        hex::data::DataGameProgress& progress = *hex::data::DataGameProgress::Instance();
        control.mPresentMode = family == Define::GameMode::rotate
                                   ? *progress.GetRotateGameModeData(chapter)
                                   : *progress.GetGameModeData(chapter);
        control.mPresentLevelId = level;
        game->Show(false, nullptr, nullptr);
        host->StepSeconds(1.6f);
    }

    static Vector2 Canvas(const hex::engine::Transform& t) {
        return hex::engine::Camera::WorldToCanvas(t.Position().XY());
    }
    // Presses the piece and moves it over its place; `release` lets go there.
    void Drag(hex::core::UIBlockContainer& piece, bool release, Vector2 aside = {}) {
        // The average of the cell centres, taken while the piece still has its tray size and
        // place; the press below changes both.
        Vector2 cells;
        for (const auto& cell : piece.uiBlocksList)
            cells = cells + Canvas(cell->GetTransform());
        cells = cells / static_cast<float>(piece.uiBlocksList.size());
        Vector2 board;
        // Piece ids count from 1 and this list from 0, so piece 3 has its solution at index 2.
        const auto& place =
            game->blockCombinationInBoardList[static_cast<std::size_t>(piece.id - 1)];
        for (const auto& cell : place)
            board = board + Canvas(cell->GetTransform());
        board = board / static_cast<float>(place.size());
        const Vector2 from = Canvas(piece.uiBlocksList.front()->GetTransform());
        // A dragged piece is 1.8 times its tray size and stands 150 units above the pointer, so
        // both are taken off the target. If the cells' middle lies 10 units right of the piece's
        // own point, it lies 18 right when dragged, and the pointer goes 18 left of the board
        // middle and 150 below it.
        const Vector2 to =
            board - (cells - Canvas(piece.GetTransform())) * 1.8f - Vector2{0, 150} + aside;
        host->Press(from);
        host->Step();
        // Eight equal steps with a frame after each, so the drag passes through points on the way;
        // the last one lands exactly on the target.
        for (int i = 1; i <= 8; ++i) {
            host->MoveTo(from + (to - from) * (static_cast<float>(i) / 8));
            host->Step();
        }
        host->Step(3);
        if (release) {
            host->Release();
            host->Step(3);
        }
    }
    void UprightAll() {
        for (const auto& handle : game->blockContainerList)
            for (int taps = 0;
                 taps < 6 && std::fmod(handle->GetTransform().LocalRotation(), 360.0f) != 0; ++taps)
                host->Tap(Canvas(handle->uiBlocksList.front()->GetTransform()));
    }
    // Draws one frame through a temporary renderer and writes it out; false means no renderer or a
    // failed write. The step also moves the game on by a frame.
    bool Save(const std::filesystem::path& file) {
        auto renderer = hex::engine::CreateOffscreenRenderer(host->GetEngine().GetSprites());
        if (!renderer)
            return false;
        host->GetEngine().SetRenderer(renderer.get());
        host->Step();
        // The engine holds a plain pointer, which must be cleared before the renderer is destroyed
        // on return.
        host->GetEngine().SetRenderer(nullptr);
        const bool saved = renderer->SaveScreenshot(file.string());
        std::cout << (saved ? "saved " : "could not save ") << file.string() << "\n";
        return saved;
    }

    std::unique_ptr<hex::testing::TestHost> host;
    hex::core::UIGame* game = nullptr;
};

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: hex_game_screenshots OUTPUT_FOLDER\n";
        return 2;
    }
    hex::engine::Log::SetConsoleEnabled(false);
    const std::filesystem::path folder = argv[1];
    std::filesystem::create_directories(folder);
    // The &= still runs its right side after a failure, so one failed picture does not stop the
    // others but does turn the exit code to 1.
    bool ok = true;
    {
        Screen screen(Define::GameMode::normal, 5, 7);
        ok &= screen.Save(folder / "game-start.png");
    }
    {
        Screen screen(Define::GameMode::normal, 5, 7);
        const auto& pieces = screen.game->blockContainerList;
        // Places all but the last two pieces: of five, indices 0 to 2 are placed, 3 is held and 4
        // stays in the tray. Adding 2 on the left avoids an unsigned wrap for short lists.
        for (std::size_t i = 0; i + 2 < pieces.size(); ++i)
            screen.Drag(*pieces[i], true);
        // Held a little aside, so the preview shadow on the board shows beside the piece.
        screen.Drag(*pieces[pieces.size() - 2], false, {24, 20});
        ok &= screen.Save(folder / "game-drag.png");
    }
    {
        Screen screen(Define::GameMode::rotate, 12, 3);
        ok &= screen.Save(folder / "game-rotate.png");
    }
    {
        Screen screen(Define::GameMode::normal, 5, 7);
        for (const auto& piece : screen.game->blockContainerList)
            screen.Drag(*piece, true);
        // Long enough after the winning drop for the fall to be under way, and short enough that
        // the pieces are not yet hidden.
        screen.host->StepSeconds(0.45f);
        ok &= screen.Save(folder / "game-win.png");
    }
    return ok ? 0 : 1;
}
