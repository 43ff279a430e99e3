// The level editor: one frame in which a cell is painted (headless), and one load of a level
// with its line written back into the text field.
#include "app/EditorScene.h"
#include "core/UIBlockEditor.h"
#include "platform/engine/scene/Camera.h"
#include "platform/engine/scene/GameObject.h"
#include "platform/engine/services/Log.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/InputField.h"
#include "support/TestHost.h"

#include <benchmark/benchmark.h>
#include <memory>

namespace hex::testing {
namespace {

struct Editor {
    std::unique_ptr<TestHost> host;
    core::UIBlockEditor* editor = nullptr;

    Editor() {
        engine::Log::SetConsoleEnabled(false);
        host = std::make_unique<TestHost>();
        app::BuildEditorScene(host->GetEngine(), {"normal", "25", "87"}, "");
        host->Step(2);
        editor = host->GetScene().FindObjectOfType<core::UIBlockEditor>();
    }

    engine::Vector2 At(const engine::Component& c) const {
        return engine::Camera::WorldToCanvas(c.GetGameObject().GetTransform().Position().XY());
    }
};

// Press on a cell, then the frame of the release, in which the cell is painted.
void BM_EditorPaintFrame(benchmark::State& state) {
    Editor e;
    const engine::Vector2 cell = e.At(*e.editor->boardblocks[4][2]);
    for (auto _ : state) {
        state.PauseTiming();
        e.host->Press(cell);
        e.host->Step();
        e.host->Release();
        state.ResumeTiming();
        e.host->Step();
    }
}
BENCHMARK(BM_EditorPaintFrame)->Unit(benchmark::kMicrosecond);

void BM_EditorLoadLevel(benchmark::State& state) {
    Editor e;
    for (auto _ : state) {
        e.editor->Load();
        benchmark::DoNotOptimize(e.editor->uiTextInput->GetText().size());
    }
}
BENCHMARK(BM_EditorLoadLevel)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace hex::testing

BENCHMARK_MAIN();
