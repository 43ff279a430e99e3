// Whole-process start to the first frame, side by side with a bare SDL2 program that opens a
// window, draws one frame in software and exits. Each repetition is one run; compare medians.
// Both run on SDL's dummy video driver (a window in memory) with the software renderer.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

int Run(std::vector<std::string> arguments) {
    std::vector<char*> argv;
    for (std::string& a : arguments)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0)
        return -1;
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::filesystem::path Scratch(const std::string& name) {
    return std::filesystem::temp_directory_path() /
           ("hex_start_bench_" + std::to_string(::getpid()) + "_" + name);
}

void Measure(benchmark::State& state, const std::vector<std::string>& command) {
    for (auto _ : state) {
        if (Run(command) != 0)
            state.SkipWithError("the program failed");
    }
}

void BM_BareSdl(benchmark::State& state) {
    Measure(state, {HEX_BARE_SDL_BINARY});
}

std::vector<std::string> Game(const std::filesystem::path& data, bool play) {
    std::vector<std::string> command{HEX_GAME_BINARY, "--frames", "1", "--seed", "1",
                                     "--data-dir", data.string()};
    if (play)
        command.insert(command.end(), {"--play", "normal", "1", "1"});
    return command;
}

void BM_GameWarm(benchmark::State& state) {
    const std::filesystem::path data = Scratch("warm");
    const bool play = state.range(0) != 0;
    Run(Game(data, play)); // the folder holds a saved game from here on
    Measure(state, Game(data, play));
    std::filesystem::remove_all(data);
}

void BM_GameFresh(benchmark::State& state) {
    const std::filesystem::path data = Scratch("fresh");
    const bool play = state.range(0) != 0;
    for (auto _ : state) {
        if (Run(Game(data, play)) != 0)
            state.SkipWithError("the game failed");
        state.PauseTiming();
        std::filesystem::remove_all(data);
        state.ResumeTiming();
    }
}

void OneRunEach(benchmark::internal::Benchmark* b) {
    b->Iterations(1)->Repetitions(15)->ReportAggregatesOnly(true)->UseRealTime()->Unit(
        benchmark::kMillisecond);
}

BENCHMARK(BM_BareSdl)->Apply(OneRunEach);
BENCHMARK(BM_GameWarm)->ArgName("play")->Arg(0)->Arg(1)->Apply(OneRunEach);
BENCHMARK(BM_GameFresh)->ArgName("play")->Arg(0)->Arg(1)->Apply(OneRunEach);

// The same environment for every run, set before the first.
struct Environment {
    Environment() {
        setenv("SDL_VIDEODRIVER", "dummy", 0);
        setenv("SDL_RENDER_DRIVER", "software", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
    }
} environment;

} // namespace

BENCHMARK_MAIN();
