// Whole-process start to the first frame that shows the home screen's art, side by side with
// a bare SDL2 program that opens a window, draws one frame in software and exits. The
// programs take turns on one core, one run each per round; the medians and their ratio to
// the bare program are printed. Every run uses SDL's dummy video driver (a window in memory)
// with the software renderer.
//
//   build/tests/bench/hex_start_bench [--rounds N] [--against GAME]
//
// warm: the data and sprite cache folders of an earlier run; empty cache: the sprite cache
// ($XDG_CACHE_HOME) removed before each run; first start: the data folder removed as well.
// A start with no kept pixels draws its first frame from coarse pictures and keeps the exact
// ones as its second frame starts, so each round begins with an untimed two-frame run of each
// warm contender, which fills the cache for it.
// "play" starts a level (--play normal 1 1) instead of the home screen. --against races another
// build of the game (an earlier one, say) in the same rounds, with data and cache of its own.
#include "support/ProcessRace.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;

struct Contender {
    std::string name;
    std::vector<std::string> arguments; // a game's: --frames is added
    fs::path data = {};                 // a game's data and sprite cache folders
    fs::path cache = {};
    bool game = true;
    bool emptyCache = false;
    bool emptyData = false;
    std::vector<double> seconds = {};
};

fs::path Scratch(const std::string& name) {
    return fs::temp_directory_path() /
           ("hex_start_bench_" + std::to_string(::getpid()) + "_" + name);
}

// Runs the contender to its end: a game for one frame, or for two to fill the sprite cache.
std::optional<hex::test::ProcessRun> Run(const Contender& contender, bool fillCache) {
    std::vector<std::string> arguments = contender.arguments;
    if (contender.game) {
        arguments.insert(arguments.begin() + 1, {"--frames", fillCache ? "2" : "1"});
        setenv("XDG_CACHE_HOME", contender.cache.c_str(), 1);
    }
    hex::test::ProcessRun run = hex::test::RunProcess({arguments, "", false});
    if (run.exitCode != 0) {
        std::fprintf(stderr, "%s failed (exit %d)\n", contender.name.c_str(), run.exitCode);
        return std::nullopt;
    }
    return run;
}

} // namespace

int main(int argc, char** argv) {
    int rounds = 15;
    std::vector<std::string> games{HEX_GAME_BINARY};
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--rounds") == 0 && i + 1 < argc)
            rounds = std::max(1, std::atoi(argv[++i]));
        else if (std::strcmp(argv[i], "--against") == 0 && i + 1 < argc)
            games.emplace_back(argv[++i]);
    }
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_RENDER_DRIVER", "software", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    std::vector<Contender> contenders{{"bare SDL2", {HEX_BARE_SDL_BINARY}, {}, {}, false}};
    for (std::size_t g = 0; g < games.size(); ++g) {
        const std::string suffix = g == 0 ? "" : " (" + std::to_string(g + 1) + ")";
        const fs::path data = Scratch("data" + std::to_string(g + 1));
        const fs::path cache = Scratch("cache" + std::to_string(g + 1));
        const std::vector<std::string> game{games[g], "--seed", "1", "--data-dir", data.string()};
        std::vector<std::string> play = game;
        play.insert(play.end(), {"--play", "normal", "1", "1"});
        contenders.insert(contenders.end(),
                          {{"warm" + suffix, game, data, cache},
                           {"warm, play" + suffix, play, data, cache},
                           {"empty cache" + suffix, game, data, cache, true, true},
                           {"empty cache, play" + suffix, play, data, cache, true, true},
                           {"first start" + suffix, game, data, cache, true, true, true}});
    }

    const std::optional<int> core = hex::test::PinToOneCore();
    std::printf("%d rounds, on %s\n", rounds,
                core ? ("core " + std::to_string(*core)).c_str() : "any core (not pinned)");
    // A run of each first, so that the warm runs find the folders and the files are cached.
    for (int round = -1; round < rounds; ++round) {
        for (const Contender& contender : contenders)
            if (contender.game && !contender.emptyCache && !Run(contender, true))
                return 1;
        for (Contender& contender : contenders) {
            if (contender.emptyCache)
                fs::remove_all(contender.cache);
            if (contender.emptyData)
                fs::remove_all(contender.data);
            const std::optional<hex::test::ProcessRun> run = Run(contender, false);
            if (!run)
                return 1;
            if (round >= 0)
                contender.seconds.push_back(run->seconds);
        }
    }
    for (const Contender& contender : contenders) {
        if (contender.game) {
            fs::remove_all(contender.data);
            fs::remove_all(contender.cache);
        }
    }

    const double bare = hex::test::Median(contenders.front().seconds);
    std::printf("%-24s %10s %10s\n", "start to frame 1", "median ms", "x bare");
    for (const Contender& contender : contenders) {
        const double median = hex::test::Median(contender.seconds);
        std::printf("%-24s %10.1f %10.2f\n", contender.name.c_str(), median * 1000, median / bare);
    }
    return 0;
}
