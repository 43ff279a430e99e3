// The shell: from exec to the first home frame (the real binary, 20 runs: median wall time
// and the largest resident set), a frame of level selection in the middle of a swipe
// (headless), and the frame of a first start that runs the daily step (its time and how
// many times the preference store commits).
#include "app/Script.h"
#include "app/ShellScene.h"
#include "platform/engine/services/Clock.h"
#include "platform/engine/services/Log.h"
#include "platform/engine/services/PrefStore.h"
#include "support/TempFolder.h"
#include "support/TestHost.h"
#include "ui/UIControl.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdlib>
#include <fcntl.h>
#include <memory>
#include <spawn.h>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <vector>

// POSIX leaves this declaration to the program. It hands the benchmark's own environment on to the
// game.
extern char** environ;

namespace hex::testing {
namespace {

using engine::Vector2;

// exec, the first home frame (--frames 1), exit.
void BM_ExecToFirstHomeFrame(benchmark::State& state) {
    std::vector<double> seconds;
    long maxRssKb = 0;
    for (auto _ : state) {
        // A new empty folder for each run makes each one a first start. It is made before the
        // clock is read, so its cost is not counted.
        TempFolder folder;
        std::vector<std::string> words = {
            HEXMOSAIC_BINARY, "--headless", "--frames",   "1",
            "--seed",         "7",          "--data-dir", folder.Path().string()};
        // The pointers lead into the strings of words, which must stay alive and unchanged until
        // the spawn. The list has to end with a null pointer.
        std::vector<char*> argv;
        for (auto& w : words)
            argv.push_back(w.data());
        argv.push_back(nullptr);
        const auto start = std::chrono::steady_clock::now();
        pid_t pid = 0;
        // The log goes nowhere, as in a player's start from the desktop.
        posix_spawn_file_actions_t quiet;
        posix_spawn_file_actions_init(&quiet);
        posix_spawn_file_actions_addopen(&quiet, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&quiet, 2, "/dev/null", O_WRONLY, 0);
        // posix_spawn returns the error number itself and does not report through errno, so zero
        // is the one good result.
        const int spawned = posix_spawn(&pid, argv[0], &quiet, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&quiet);
        if (spawned != 0) {
            state.SkipWithError("the game could not be started");
            return;
        }
        int status = 0;
        rusage usage{};
        // wait4 gives the usage of this one child, whereas getrusage for children would give the
        // largest of all runs so far. The time is read after it returns, so it includes the exit
        // of the process.
        wait4(pid, &status, 0, &usage);
        seconds.push_back(
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        maxRssKb = std::max(maxRssKb, usage.ru_maxrss);
        state.SetIterationTime(seconds.back());
    }
    std::sort(seconds.begin(), seconds.end());
    // With 20 runs this is index 10 of the sorted times, the upper of the two middle values.
    state.counters["median_ms"] = seconds[seconds.size() / 2] * 1000;
    state.counters["max_rss_MB"] = static_cast<double>(maxRssKb) / 1024;
}
BENCHMARK(BM_ExecToFirstHomeFrame)
    ->Arg(0)
    ->Arg(1)
    ->Iterations(20)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// A headless game already past its first second, with the clock fixed so that anything depending
// on the date is the same in each run. Console logging is off while it lives and is turned on
// again at the end.
struct Shell {
    std::unique_ptr<TestHost> host;
    Shell() {
        engine::Log::SetConsoleEnabled(false);
        host = std::make_unique<TestHost>();
        host->GetEngine().GetClock().SetFixed(*engine::Clock::ParseLocalIso("2026-12-24T10:00"));
        app::BuildShellScene(host->GetEngine());
        host->StepSeconds(1);
    }
    void Tap(const std::string& path) {
        std::string why;
        // The path must name a target that exists at this moment, because the result is
        // dereferenced directly. The second of frames after the tap lets the next screen appear
        // before its own paths are used.
        host->Tap(*app::Script::FindTarget(host->GetEngine(), path, why));
        host->StepSeconds(1);
    }
    ~Shell() { engine::Log::SetConsoleEnabled(true); }
};

void BM_LevelSelectionFrameMidSwipe(benchmark::State& state) {
    Shell shell;
    shell.Tap("UIHome/mPlay");
    shell.Tap("UINormalMenu/uiMenuItemList/0");
    TestHost& host = *shell.host;
    host.Press({500, 640});
    // The press gets a frame of its own, so the moves that follow belong to a swipe already under
    // way. The finger stays down until the loop is over.
    host.Step();
    float x = 500;
    float step = -6;
    for (auto _ : state) {
        x += step;
        // The finger swings between 194 and 524: it goes one step past a limit, turns, and is back
        // inside on the next move, so it cannot stick at an edge.
        if (x < 200 || x > 520)
            step = -step;
        host.MoveTo({x, 640});
        host.Step();
    }
    host.Release();
    host.Step();
}
BENCHMARK(BM_LevelSelectionFrameMidSwipe)->Unit(benchmark::kMicrosecond);

// The daily step runs in the frame in which the home screen's entry animation ends.
void BM_FirstStartDailyStepFrame(benchmark::State& state) {
    std::uint64_t commits = 0;
    double worst = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto host = std::make_unique<TestHost>();
        engine::Log::SetConsoleEnabled(false);
        host->GetEngine().GetClock().SetFixed(*engine::Clock::ParseLocalIso("2026-12-24T10:00"));
        app::BuildShellScene(host->GetEngine());
        engine::PrefStore& prefs = host->GetEngine().GetPrefs();
        double longest = 0;
        std::uint64_t most = 0;
        // The frame of the daily step is found by its commits: the frame with the most of them
        // gives the time. On a tie the first frame stays, and if no frame commits the time stays
        // 0.
        for (int frame = 0; frame < 60; ++frame) {
            const std::uint64_t before = prefs.CommitCount();
            const auto start = std::chrono::steady_clock::now();
            host->Step();
            const double took =
                std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            // Counted after the time is taken, so reading the counter is not part of the frame.
            const std::uint64_t made = prefs.CommitCount() - before;
            if (made > most) {
                most = made;
                longest = took;
            }
        }
        // The commit count is that of the last iteration, while worst is kept over all of them.
        commits = most;
        worst = std::max(worst, longest);
        state.SetIterationTime(longest);
        state.ResumeTiming();
    }
    state.counters["commits"] = static_cast<double>(commits);
    state.counters["worst_ms"] = worst * 1000;
}
BENCHMARK(BM_FirstStartDailyStepFrame)
    ->Iterations(10)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

} // namespace
} // namespace hex::testing

BENCHMARK_MAIN();
