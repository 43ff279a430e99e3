// Progress stores: one level finish as the result dialog does it (SetGameModeLevelFinish then
// OpenNextLevel, each rewriting the whole normal family of 1,920 level records and committing
// to disk), and reading a stored family back.
#include "data/DataGameProgress.h"
#include "data/GameModeTable.h"
#include "data/Record.h"
#include "platform/engine/services/Log.h"
#include "platform/engine/services/PrefStore.h"
#include "support/TempFolder.h"
#include "support/TestHost.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <vector>

namespace {

using namespace hex;

// Times only the two progress calls, and keeps each duration so that percentiles can be reported
// beside the mean. The folder is declared before the host, so it outlives the store that writes
// into it.
void BM_LevelFinish(benchmark::State& state) {
    engine::Log::SetConsoleEnabled(false);
    testing::TempFolder folder;
    testing::TestHost host(testing::TestHost::Options{.dataFolder = folder.Path()});
    data::DataGameProgress& progress = *data::DataGameProgress::Instance();
    engine::PrefStore& prefs = host.GetEngine().GetPrefs();

    std::vector<double> millis;
    // Commits made while the host and the progress data start up are subtracted later through this
    // count.
    std::uint64_t commitsBefore = prefs.CommitCount();
    int mode = 1, level = 1;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        progress.SetGameModeLevelFinish(mode, level);
        progress.OpenNextLevel(mode, level);
        auto end = std::chrono::steady_clock::now();
        double seconds = std::chrono::duration<double>(end - start).count();
        state.SetIterationTime(seconds);
        millis.push_back(seconds * 1000);
        // Level after level, mode after mode, as a player would go.
        if (++level > progress.GetGameModeData(mode)->levelNum) {
            level = 1;
            // The modes wrap from 25 back to 1: 1 % 25 + 1 = 2, and 25 % 25 + 1 = 1.
            mode = mode % 25 + 1;
        }
    }
    std::sort(millis.begin(), millis.end());
    // Picks from the sorted list and rounds the index down. With 1500 samples at(0.5) reads index
    // 749 and at(0.9) index 1349.
    auto at = [&](double fraction) {
        return millis[static_cast<std::size_t>(fraction * static_cast<double>(millis.size() - 1))];
    };
    state.counters["median_ms"] = at(0.5);
    state.counters["p90_ms"] = at(0.9);
    state.counters["max_ms"] = millis.back();
    state.counters["flushes_per_finish"] =
        static_cast<double>(prefs.CommitCount() - commitsBefore) /
        static_cast<double>(state.iterations());
    state.counters["family_bytes"] =
        static_cast<double>(prefs.Get(data::DataGameProgress::kModeKey)->size());
}
// UseManualTime makes the reported time the one passed to SetIterationTime, which leaves out the
// bookkeeping. The fixed count gives the percentiles the same number of samples in each run.
BENCHMARK(BM_LevelFinish)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1500);

// Reading a whole stored family back, as every start does for both families.
void BM_ReadFamily(benchmark::State& state) {
    const std::string text = data::ToJson(data::NewGameModes(data::ModeFamily::Normal));
    for (auto _ : state) {
        auto modes = data::FromJson<std::optional<std::vector<data::DataGameModeSave>>>(
            text, data::DataGameProgress::kModeKey);
        benchmark::DoNotOptimize(modes);
    }
    state.counters["family_bytes"] = static_cast<double>(text.size());
}
BENCHMARK(BM_ReadFamily)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
