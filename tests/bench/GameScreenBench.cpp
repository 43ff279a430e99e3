// One frame of the game screen while a piece is dragged over the board, on a level of twelve
// pieces: headless, and drawn into the offscreen canvas.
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
#include "platform/engine/scene/GameObject.h"

#include <benchmark/benchmark.h>
#include <cmath>
#include <memory>

namespace hex::testing {
namespace {

using engine::Vector2;

// Puts the game into the middle of a drag: the constructor shows the level, presses on the first
// piece and moves it over the board, and the destructor lets go. Between the two, a caller
// advances the drag with Frame.
struct DraggedPiece {
    std::unique_ptr<TestHost> host;
    core::UIGame* game = nullptr;
    core::UIBlockContainer* piece = nullptr;
    Vector2 centre{360, 520};

    DraggedPiece() {
        engine::Log::SetConsoleEnabled(false);
        host = std::make_unique<TestHost>();
        engine::Scene& scene = host->GetScene();
        engine::GameObject& canvas = scene.CreateGameObject("Canvas");
        canvas.GetTransform().SetLocalScale({0.01f, 0.01f, 1});
        canvas.Rect().SetSize({720, 1280});
        auto& control =
            scene.CreateGameObject("UIControl", nullptr, false).AddComponent<ui::UIControl>();
        game = &core::BuildUIGame(host->GetEngine(), canvas.GetTransform());
        // Chapter 25, level 87 has twelve pieces.
        control.gameMode = core::Define::GameMode::normal;
        // Show is given no level, so the mode, its data and the level number must be set on the
        // control before it is called.
        control.mPresentMode = *data::DataGameProgress::Instance()->GetGameModeData(25);
        control.mPresentLevelId = 87;
        game->Show(false, nullptr, nullptr);
        // The time must pass before the press, because the next line takes the front of the piece
        // list, which has to be filled by then.
        host->StepSeconds(1.6f);
        piece = game->blockContainerList.front().Get();
        // The press is aimed at one of the piece's own cells, and its world position is converted
        // because the host takes pointer positions on the canvas.
        const engine::Vector3 at = piece->uiBlocksList.front()->GetTransform().Position();
        host->Press(engine::Camera::WorldToCanvas(at.XY()));
        host->Step();
        host->MoveTo(centre);
        // A few frames with the pointer at the centre let the drag get under way before anything
        // is timed.
        host->Step(3);
    }
    ~DraggedPiece() {
        // The drag is ended and one frame processes the release while the scene still exists. Only
        // then is the host destroyed.
        host->Release();
        host->Step();
        host.reset();
    }

    // The pointer circles over the board, so the piece keeps finding and losing cells.
    void Frame(int frame) {
        // One turn takes 120 frames. At frame 30 the angle is a quarter turn, so the offset is
        // about (0, 120) and the pointer is near (360, 640).
        const float angle = static_cast<float>(frame % 120) * (6.2831853f / 120);
        host->MoveTo(centre + Vector2{std::cos(angle) * 140, std::sin(angle) * 120});
        host->Step();
    }
};

// Called after the timed loop. The dragging counter tells whether the piece could still be moved
// at the end, since frames without a drag would measure something else.
void Report(benchmark::State& state, DraggedPiece& scene) {
    state.counters["pieces"] = static_cast<double>(scene.game->blockContainerList.size());
    state.counters["objects"] = scene.host->GetScene().ObjectCount();
    state.counters["dragging"] = scene.piece->canMove ? 1 : 0;
}

void BM_DragFrameHeadless(benchmark::State& state) {
    DraggedPiece scene;
    int frame = 0;
    for (auto _ : state)
        scene.Frame(frame++);
    Report(state, scene);
}
BENCHMARK(BM_DragFrameHeadless)->Unit(benchmark::kMicrosecond);

void BM_DragFrameDrawn(benchmark::State& state) {
    DraggedPiece scene;
    std::unique_ptr<engine::Renderer> renderer =
        engine::CreateOffscreenRenderer(scene.host->GetEngine().GetSprites());
    // Without a renderer the benchmark reports an error and leaves before the loop, so no headless
    // times appear under the drawn name.
    if (!renderer) {
        state.SkipWithError("no offscreen renderer");
        return;
    }
    scene.host->GetEngine().SetRenderer(renderer.get());
    int frame = 0;
    for (auto _ : state)
        scene.Frame(frame++);
    // The renderer is declared after the scene and so destroyed before it. Without this line the
    // engine would still hold its address when the scene's destructor runs its last frame.
    scene.host->GetEngine().SetRenderer(nullptr);
    Report(state, scene);
}
BENCHMARK(BM_DragFrameDrawn)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace hex::testing

BENCHMARK_MAIN();
