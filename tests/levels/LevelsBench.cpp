/*
 * Times three jobs on the shipped level files: loading the catalogue, solving the hardest levels,
 * and counting their solutions with the generator's counter. HardestLevels ranks the levels by the
 * solver's node count, and both level benchmarks take the same list from it, so their times can be
 * set side by side.
 */
#include "core/DataLevelCsv.h"
#include "levels/LevelFiles.h"
#include "levels/Solver.h"
#include "levels/TileCount.h"
#include "platform/engine/services/Log.h"
#include "support/TestHost.h"
#include "platform/engine/scene/Scene.h"
#include "platform/engine/scene/GameObject.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <fstream>

namespace {

using namespace hex;

// The whole catalogue: all 53 files read and split, as at start-up.
void BM_CatalogueLoad(benchmark::State& state) {
    // Console output during the loads would be timed along with them.
    engine::Log::SetConsoleEnabled(false);
    testing::TestHost host;
    for (auto _ : state) {
        // Each iteration needs a new object, since the component's load is what is measured.
        // Destroying it and stepping the host keeps objects from piling up over the iterations,
        // and is part of the measured time.
        engine::GameObject& object = host.GetScene().CreateGameObject("catalogue");
        core::DataLevelCsv& catalogue = object.AddComponent<core::DataLevelCsv>();
        benchmark::DoNotOptimize(catalogue.allLevelData.data());
        host.GetScene().Destroy(object);
        host.Step();
    }
}
BENCHMARK(BM_CatalogueLoad)->Unit(benchmark::kMillisecond);

// The shipped levels the solver works hardest on.
std::vector<std::pair<levels::Level, bool>> HardestLevels() {
    std::vector<std::tuple<std::uint64_t, levels::Level, bool>> all;
    for (const levels::LevelFile& file : levels::LevelFiles()) {
        std::ifstream in(std::string(HEX_DEFAULT_ASSETS_DIR) + "/Level/" + file.name + ".txt");
        for (std::string line; std::getline(in, line);) {
            if (const auto level = levels::Level::FromLine(line)) {
                const auto nodes =
                    levels::Solve(levels::Puzzle::Of(*level, file.Rotations()), 2).nodes;
                all.emplace_back(nodes, *level, file.Rotations());
            }
        }
    }
    // Compares node counts alone, so levels need no order of their own; ties may come out in
    // either order.
    std::sort(all.begin(), all.end(),
              [](const auto& a, const auto& b) { return std::get<0>(a) > std::get<0>(b); });
    std::vector<std::pair<levels::Level, bool>> hardest;
    // The bound covers a catalogue with fewer than ten readable levels.
    for (std::size_t i = 0; i < std::min<std::size_t>(10, all.size()); ++i) {
        hardest.emplace_back(std::get<1>(all[i]), std::get<2>(all[i]));
    }
    return hardest;
}

void BM_SolveHardestLevels(benchmark::State& state) {
    // Static, because the library may call this function several times while it settles on an
    // iteration count, and ranking solves the whole catalogue. It also runs before the timed loop.
    static const auto hardest = HardestLevels();
    for (auto _ : state) {
        for (const auto& [level, rotations] : hardest) {
            benchmark::DoNotOptimize(levels::Solve(levels::Puzzle::Of(level, rotations), 2).count);
        }
    }
    // One item is one level, so the reported rate is levels per second and not passes over the
    // list.
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(hardest.size()));
}
BENCHMARK(BM_SolveHardestLevels)->Unit(benchmark::kMillisecond);

// The generator's counter on the same levels, its board set up each time as in the climb.
void BM_CountHardestLevels(benchmark::State& state) {
    static const auto hardest = HardestLevels();
    for (auto _ : state) {
        for (const auto& [level, rotations] : hardest) {
            // Constructed inside the loop on purpose: set-up is part of the cost being measured.
            levels::TileCount counter(levels::Puzzle::Of(level, rotations));
            benchmark::DoNotOptimize(counter.Count(2));
        }
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(hardest.size()));
}
BENCHMARK(BM_CountHardestLevels)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
