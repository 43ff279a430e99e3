// One offscreen frame of the backend alone, at the size of the game screen: about 600
// sprites (board, pieces, placeholders) and 70 texts, after the caches are warm.
#include "platform/engine/services/Log.h"
#include "platform/engine/backend/sdl/SdlRenderer.h"
#include "platform/engine/backend/sdl/SpriteLibrary.h"

#include <benchmark/benchmark.h>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace hex::engine {
namespace {

// Owns everything the benchmark draws from. The process id in the folder name keeps runs at the
// same time apart. The renderer is declared after the library it was built from, so it is
// destroyed first.
struct Fixture {
    std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("hex_render_bench_" + std::to_string(::getpid()));
    std::unique_ptr<SpriteLibrary> library;
    std::unique_ptr<Renderer> renderer;
    // Points to a sprite owned by the library, so it is not deleted here.
    const Sprite* cell = nullptr;

    Fixture() {
        std::filesystem::create_directories(dir / "sprites/UI");
        // The stream is a temporary that closes at the end of this statement, so the file is
        // complete before the library reads it.
        std::ofstream(dir / "sprites/UI/cell.svg")
            << R"(<svg xmlns="http://www.w3.org/2000/svg" width="106" height="96">)"
               R"(<polygon points="26.5,2 79.5,2 104,48 79.5,94 26.5,94 2,48" fill="#fff")"
               R"( stroke="#888" stroke-width="3"/></svg>)";
        library = std::make_unique<SpriteLibrary>(dir.string());
        renderer = CreateOffscreenRenderer(*library);
        cell = library->Get("UI", "cell");
    }
    ~Fixture() { std::filesystem::remove_all(dir); }

    void Frame() {
        renderer->BeginFrame({0.05f, 0.06f, 0.1f, 1});
        Color tint{0.9f, 0.4f, 0.3f, 1};
        for (int c = 0; c < 9; ++c)
            for (int r = 0; r < 6; ++r)
                for (int layer = 0; layer < 3; ++layer) {
                    // 9 * 6 * 3 = 162 sprites. Odd columns are moved up by 40.95, half the row
                    // distance of 81.9, which makes the hexagon pattern.
                    Vector2 at{80 + c * 70.2f, 1000 - r * 81.9f + (c % 2) * 40.95f};
                    renderer->DrawSprite(
                        *cell, MakeQuad({-53, -48, 106, 96}, Affine2::Trs(at, 0, {0.9f, 0.9f})),
                        tint);
                }
        for (int p = 0; p < 24; ++p)
            for (int k = 0; k < 18; ++k) {
                // 24 * 18 = 432 more, giving 594 in all. Each column is turned 15 degrees further
                // than the one before.
                Vector2 at{40 + p * 27.0f, 300 + k * 10.0f};
                renderer->DrawSprite(
                    *cell, MakeQuad({-53, -48, 106, 96}, Affine2::Trs(at, 15.0f * p, {0.5f, 0.5f})),
                    tint);
            }
        TextStyle style;
        // Each text has its own id, 1 to 70, so each keeps its own cached texture although the
        // words are the same.
        for (std::uint64_t t = 0; t < 70; ++t)
            renderer->DrawText(t + 1, "Level 12", style,
                               MakeQuad({10.0f * static_cast<float>(t % 7),
                                         1200.0f - 15.0f * static_cast<float>(t), 200, 40},
                                        Affine2{}),
                               Color::White());
        renderer->EndFrame();
    }
};

void BM_OffscreenFrame(benchmark::State& state) {
    Log::SetConsoleEnabled(false);
    Fixture fixture;
    // Fills the caches before timing starts, so the loop measures frames that reuse them.
    fixture.Frame();
    for (auto _ : state)
        fixture.Frame();
    // The total includes the untimed first frame, hence the + 1.
    state.counters["quads"] = static_cast<double>(fixture.renderer->Stats().drawnQuads) /
                              static_cast<double>(state.iterations() + 1);
    // Left as a total: it stays small as long as the timed frames rasterise nothing new.
    state.counters["rasterisations"] = fixture.renderer->Stats().spriteRasterisations;
}
BENCHMARK(BM_OffscreenFrame)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace hex::engine

BENCHMARK_MAIN();
