// A won level: the store writes it makes beside bare writes + fsync of the same records, and
// one frame of the result dialog's star count.
#include "app/ShellScene.h"
#include "data/DataGameProgress.h"
#include "data/DataStatistics.h"
#include "data/GameSaveData.h"
#include "platform/engine/services/Log.h"
#include "rewards/RateController.h"
#include "support/TempFolder.h"
#include "support/TestHost.h"
#include "ui/UIControl.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <fcntl.h>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

using namespace hex;

double Seconds(std::chrono::steady_clock::duration d) {
    return std::chrono::duration<double>(d).count();
}

// What a win writes: the statistics, the rating ask, the finished level and the opened next
// one (each a write of its own, as the result flow does them).
void BM_WinWritesBesideBareFsync(benchmark::State& state) {
    engine::Log::SetConsoleEnabled(false);
    testing::TempFolder folder;
    testing::TestHost host(testing::TestHost::Options{.dataFolder = folder.Path()});
    data::GameSaveData& store = *data::GameSaveData::Instance();
    data::DataGameProgress& progress = *data::DataGameProgress::Instance();
    data::DataStatistics& statistics = *data::DataStatistics::Instance();
    rewards::RateController& rate = *rewards::RateController::Instance();
    int fd = ::open((folder / "bare.bin").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);

    std::chrono::steady_clock::duration win{}, bare{};
    int wins = 0;
    for (auto _ : state) {
        // A new level each time, so every write is a change.
        const int mode = wins % 25 + 1;
        const int level = wins / 25 % 60 + 1;
        ++wins;
        auto start = std::chrono::steady_clock::now();
        statistics.WinBattle("Beginner");
        rate.IsShowRate();
        progress.SetGameModeLevelFinish(mode, level);
        progress.OpenNextLevel(mode, level);
        auto middle = std::chrono::steady_clock::now();
        const std::string texts[] = {store.GetData("DataStatistics"),
                                     store.GetData(rewards::RateController::kSaveKey),
                                     store.GetData(data::DataGameProgress::kModeKey),
                                     store.GetData(data::DataGameProgress::kModeKey)};
        auto bareStart = std::chrono::steady_clock::now();
        for (const std::string& text : texts)
            if (::pwrite(fd, text.data(), text.size(), 0) != static_cast<ssize_t>(text.size()) ||
                ::fsync(fd) != 0) {
                state.SkipWithError("bare write failed");
                break;
            }
        auto end = std::chrono::steady_clock::now();
        win += middle - start;
        bare += end - bareStart;
    }
    ::close(fd);
    const double iterations = static_cast<double>(state.iterations());
    state.counters["win_ms"] = Seconds(win) * 1000 / iterations;
    state.counters["bare_fsync_ms"] = Seconds(bare) * 1000 / iterations;
    state.counters["win_over_fsync"] = Seconds(win) / Seconds(bare);
}
BENCHMARK(BM_WinWritesBesideBareFsync)->Unit(benchmark::kMillisecond)->MinTime(3.0);

// One headless frame while the result counts 60 stars up.
void BM_ResultCountingFrame(benchmark::State& state) {
    engine::Log::SetConsoleEnabled(false);
    testing::TestHost host;
    ui::UIControl& control = app::BuildShellScene(host.GetEngine(), false);
    host.Step(2);
    data::DataGameProgress& progress = *data::DataGameProgress::Instance();
    data::DataGameModeSave& mode = *progress.GetGameModeData(1);
    for (auto& level : mode.levels)
        level.levelState = data::LevelState::isFinish;
    progress.GetDataGameModeProgressList()[0] = mode.levelNum;
    progress.Save();
    control.gameMode = core::Define::GameMode::normal;
    control.mPresentMode = mode;
    control.mPresentLevelId = 1;
    control.ShowScore(true, nullptr, nullptr);
    host.StepSeconds(2.5f);
    for (auto _ : state)
        host.Step();
}
BENCHMARK(BM_ResultCountingFrame)->Unit(benchmark::kMicrosecond)->Iterations(55)->Repetitions(5);

} // namespace

BENCHMARK_MAIN();
