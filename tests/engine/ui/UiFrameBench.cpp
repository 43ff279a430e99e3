// Frames of a menu-sized screen of widgets: a scroll view over a grid of 100 level buttons
// with labels, a list of 25 rows laid out in rows, five page toggles and a text field.
#include "engine/ui/UiScene.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/ContentSizeFitter.h"
#include "platform/engine/ui/GridLayoutGroup.h"
#include "platform/engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "platform/engine/ui/InputField.h"
#include "platform/engine/services/Log.h"
#include "platform/engine/ui/ScrollRect.h"
#include "platform/engine/ui/Text.h"
#include "platform/engine/ui/Toggle.h"
#include "platform/engine/scene/GameObject.h"

#include <atomic>
#include <benchmark/benchmark.h>
#include <cstdlib>
#include <new>

namespace {
// Every allocation of the process, so a frame can report how many it made.
std::atomic<long> allocations{0};
} // namespace

// Counting needs the replaced pair to use malloc and free, which GCC takes for a mismatch.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#endif

// The default array form of new calls this one, so arrays are counted too. Relaxed order is
// enough, as the counter guards no other data.
void* operator new(std::size_t size) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    // malloc(0) may return null, which would look like exhausted memory, so an empty request asks
    // for one byte.
    if (void* p = std::malloc(size ? size : 1))
        return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
    std::free(p);
}
// The sized form has to be replaced along with the plain one, since the compiler may call either
// for memory that came from malloc.
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}

namespace hex::testing {
namespace {

using engine::GameObject;
using engine::Vector2;

struct MenuScene : UiScene {
    GameObject& view = Panel("Levels", canvas.GetTransform(), {700, 800}, {0, 100});
    GameObject& grid = Box("Grid", view.GetTransform(), {700, 100});
    engine::ScrollRect& scroll = view.AddComponent<engine::ScrollRect>();
    std::vector<GameObject*> cells;

    MenuScene() {
        view.AddComponent<engine::RectMask>();
        auto& rect = grid.Rect();
        // With the pivot at the top, the grid grows downwards when the fitter sets its height.
        rect.anchorMin = rect.anchorMax = rect.pivot = {0.5f, 1};
        auto& layout = grid.AddComponent<engine::GridLayoutGroup>();
        layout.cellSize = {120, 120};
        layout.spacing = {20, 20};
        layout.constraint = engine::GridLayoutGroup::Constraint::FixedColumnCount;
        // Five columns take 5 * 120 + 4 * 20 = 680 of the 700 units of width. The 100 cells make
        // 20 rows, 20 * 120 + 19 * 20 = 2780 high, well beyond the 800 of the view.
        layout.constraintCount = 5;
        grid.AddComponent<engine::ContentSizeFitter>().verticalFit =
            engine::ContentSizeFitter::FitMode::PreferredSize;
        scroll.content = &grid;
        scroll.horizontal = false;
        for (int i = 0; i < 100; ++i) {
            GameObject& cell = Panel("Level", grid.GetTransform(), {120, 120});
            cell.AddComponent<engine::Button>().onClick.AddListener([] {});
            Box("Number", cell.GetTransform(), {100, 40}).AddComponent<engine::Text>().text =
                std::to_string(i + 1);
            // Kept so that a benchmark can switch a single cell without searching for it.
            cells.push_back(&cell);
        }
        GameObject& list = Box("List", canvas.GetTransform(), {700, 300}, {0, -500});
        // Going by the sizes set below, 25 rows of 8 and 24 gaps of 4 come to 296, just within the
        // 300 of the list.
        list.AddComponent<engine::VerticalLayoutGroup>().spacing = 4;
        for (int r = 0; r < 25; ++r) {
            GameObject& row = Box("Row", list.GetTransform(), {700, 10});
            row.AddComponent<engine::HorizontalLayoutGroup>().spacing = 8;
            // Rows size themselves to their items while the list places the rows, so layouts are
            // nested two deep here.
            auto& fit = row.AddComponent<engine::ContentSizeFitter>();
            fit.horizontalFit = fit.verticalFit = engine::ContentSizeFitter::FitMode::PreferredSize;
            for (int k = 0; k < 3; ++k)
                Panel("Item", row.GetTransform(), {100, 8});
        }
        GameObject& dots = Box("Dots", canvas.GetTransform(), {300, 30}, {0, 560});
        dots.AddComponent<engine::HorizontalLayoutGroup>().spacing = 30;
        for (int d = 0; d < 5; ++d) {
            GameObject& dot = Panel("Dot", dots.GetTransform(), {30, 30});
            // The dot's own image serves as the toggle's graphic, so no extra object is needed.
            dot.AddComponent<engine::Toggle>().graphic = dot.GetComponent<engine::Image>();
        }
        GameObject& field = Panel("Field", canvas.GetTransform(), {400, 60}, {0, -620});
        auto& input = field.AddComponent<engine::InputField>();
        input.textComponent =
            &Box("Text", field.GetTransform(), {380, 40}).AddComponent<engine::Text>();
        input.SetText("0,1,2;3,4,5");
        // The first layout happens in these frames, before a benchmark reads the counter, and
        // stays out of its figures.
        host.Step(3);
    }
};

// Call it after the loop, when the iteration count is final. 5000 allocations over 1000 frames,
// for example, report as 5.
void Report(benchmark::State& state, long before) {
    state.counters["allocations/frame"] =
        static_cast<double>(allocations.load() - before) / static_cast<double>(state.iterations());
}

// Nothing changes: every layout group only checks, the scroll view rests.
void BM_UiFrameSteady(benchmark::State& state) {
    // Keeps log output from mixing with the results and from adding to the measured time.
    engine::Log::SetConsoleEnabled(false);
    MenuScene scene;
    // Read once the scene is complete, so building it isn't counted.
    long before = allocations.load();
    for (auto _ : state)
        scene.host.Step();
    Report(state, before);
}
BENCHMARK(BM_UiFrameSteady)->Unit(benchmark::kMicrosecond);

// The list coasts after a fling.
void BM_UiFrameCoasting(benchmark::State& state) {
    engine::Log::SetConsoleEnabled(false);
    MenuScene scene;
    // At about 33 units a frame the list would reach its end after some 60 frames; without limits
    // it can coast for as many iterations as the benchmark runs.
    scene.scroll.movementType = engine::ScrollRect::MovementType::Unrestricted;
    long before = allocations.load();
    for (auto _ : state) {
        // Set again in each iteration, or the speed would decay and the later frames would measure
        // a list at rest.
        scene.scroll.SetVelocity({0, 2000});
        scene.host.Step();
    }
    Report(state, before);
}
BENCHMARK(BM_UiFrameCoasting)->Unit(benchmark::kMicrosecond);

// A level button shows or hides every frame: the grid and its fitter lay out again.
void BM_UiFrameRelayout(benchmark::State& state) {
    engine::Log::SetConsoleEnabled(false);
    MenuScene scene;
    bool shown = true;
    long before = allocations.load();
    for (auto _ : state) {
        shown = !shown;
        // Cell 50 opens the eleventh row, so hiding it moves the 49 cells after it. The remaining
        // 99 still fill 20 rows, which leaves the grid's height as it was.
        scene.cells[50]->SetActive(shown);
        scene.host.Step();
    }
    Report(state, before);
}
BENCHMARK(BM_UiFrameRelayout)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace hex::testing

// Defines main, so it has to stand outside the namespaces.
BENCHMARK_MAIN();
