// One frame of a scene the size of the game screen: ~600 images, 70 texts, 120 colliders
// and 40 running tweens.
#include "platform/engine/physics/Collider2D.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/services/Log.h"
#include "platform/engine/render/Sprite.h"
#include "platform/engine/ui/Text.h"
#include "platform/engine/motion/Tweening.h"
#include "support/TestHost.h"
#include "platform/engine/motion/TweenManager.h"
#include "platform/engine/scene/Scene.h"
#include "platform/engine/scene/GameObject.h"

#include <benchmark/benchmark.h>
#include <memory>

namespace hex::testing {
namespace {

using engine::GameObject;

// The constructor builds the whole scene, so a benchmark only has to step the host. The images
// keep the address of the sprite member, so the object must stay where it is while frames run.
struct GameSizedScene {
    TestHost host;
    engine::Sprite sprite{"UI", "g_block_border_medium", "", {106, 96}, 1};

    GameSizedScene() {
        engine::Scene& scene = host.GetScene();
        GameObject& canvas = scene.CreateGameObject("Canvas");
        // At this scale the 720 x 1280 canvas covers 7.2 x 12.8 world units.
        canvas.GetTransform().SetLocalScale({0.01f, 0.01f, 1});
        canvas.Rect().SetSize({720, 1280});
        // The board: 54 positions with a cell and two backgrounds each.
        GameObject& board = scene.CreateGameObject("Board", &canvas.GetTransform());
        for (int c = 0; c < 9; ++c) {
            for (int r = 0; r < 6; ++r) {
                // 9 columns x 6 rows x 3 layers make 162 images. Only the last layer gets a
                // collider, which gives 54.
                for (int layer = 0; layer < 3; ++layer) {
                    GameObject& cell = scene.CreateGameObject("Block", &board.GetTransform());
                    cell.Rect().SetSize({106, 96});
                    // Odd columns sit half a row higher, 40.95 being half of 81.9. Column 1, row 0
                    // lands at x = 70.2 - 280 = -209.8 and y = 40.95.
                    cell.Rect().anchoredPosition = {c * 70.2f - 280, r * -81.9f + (c % 2) * 40.95f};
                    cell.GetTransform().SetLocalScale({0.9f, 0.9f, 1});
                    cell.AddComponent<engine::Image>().sprite = &sprite;
                    if (layer == 2)
                        cell.AddComponent<engine::CircleCollider2D>().radius = 2;
                }
            }
        }
        // Twelve pieces with their placeholders: 432 images, 66 colliders.
        GameObject& tray = scene.CreateGameObject("Tray", &canvas.GetTransform());
        for (int p = 0; p < 12; ++p) {
            // Each copy has its own image plus 17 cells, so 12 x 2 x 18 = 432. With the board's
            // 162 that makes 594 images.
            for (int copy = 0; copy < 2; ++copy) {
                GameObject& piece = scene.CreateGameObject("Piece", &tray.GetTransform());
                piece.Rect().anchoredPosition = {p * 55.0f - 300, -400};
                piece.AddComponent<engine::Image>().sprite = &sprite;
                for (int k = 0; k < 17; ++k) {
                    GameObject& cell = scene.CreateGameObject("Cell", &piece.GetTransform());
                    cell.Rect().SetSize({106, 96});
                    cell.GetTransform().SetLocalScale({0.5f, 0.5f, 1});
                    cell.Rect().anchoredPosition = {k * 39.0f, k * -45.5f};
                    cell.AddComponent<engine::Image>().sprite = &sprite;
                    // Only the first copy is given colliders: 5 on even pieces and 6 on odd ones,
                    // so 6 x 5 + 6 x 6 = 66. The board's 54 bring the total to 120.
                    if (copy == 0 && k < 5 + (p % 2))
                        cell.AddComponent<engine::CircleCollider2D>().radius = 0;
                }
                // Integer division gives 40 / 12 + 1 = 4, so pieces 0 to 3 rotate. Together with
                // the 36 moving labels below that makes 40 tweens, and as they loop without end
                // the load stays the same however long the benchmark runs.
                if (copy == 0 && p < 40 / 12 + 1)
                    engine::Tweening::LocalRotate(piece.GetTransform(), 360, 1).SetLoops(-1);
            }
        }
        // Texts and the remaining tweens on labels.
        for (int t = 0; t < 70; ++t) {
            GameObject& label = scene.CreateGameObject("Label", &canvas.GetTransform());
            label.Rect().SetSize({200, 40});
            label.AddComponent<engine::Text>().text = "Level " + std::to_string(t);
            if (t < 36)
                engine::Tweening::LocalMoveY(label.GetTransform(), 15, 1)
                    .SetLoops(-1, engine::LoopType::Yoyo);
        }
        // Two frames run here so that the work of the first ones stays out of the measurement.
        host.Step(2);
    }
};

void BM_HeadlessFrame(benchmark::State& state) {
    engine::Log::SetConsoleEnabled(false);
    GameSizedScene scene;
    for (auto _ : state)
        scene.host.Step();
    // The counters show that the load is the intended one. The constructor alone creates 667
    // objects: 1 canvas, 1 board, 162 board cells, 1 tray, 24 pieces, 408 piece cells and 70
    // labels.
    state.counters["objects"] = scene.host.GetScene().ObjectCount();
    state.counters["tweens"] = scene.host.GetEngine().GetTweens().Count();
}
BENCHMARK(BM_HeadlessFrame)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace hex::testing

BENCHMARK_MAIN();
