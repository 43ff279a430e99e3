// The generator's counter against a textbook dancing-links counter, on rotate levels of 10 to
// 12 pieces: the shipped ones the solver works hardest on (eight of each piece count), and
// twelve-piece boards with thousands of solutions (the last levels of r_25_6_12 before they
// were made unique). Every instance is also written in the input format of Knuth's DLX1
// (`--dlx1-out=DIR`, default ./dlx1-instances).
//
// Then the race: `hexmosaic-levels solve --rotate LINE --limit 1000000000` as a user runs it
// (count and difficulty) against a built DLX1 counting every solution of the same instance,
// both whole processes taking turns on one core, the median of `--rounds=N` (default 5) runs
// each; the counts must agree. DLX1's path comes from `--dlx1=PATH` or the environment
// variable DLX1; without one the race is skipped.
//   build/tests/levels/hex_count_bench --benchmark_filter=none --dlx1=$HOME/dlx1/dlx1
#include "ReferenceDlx.h"
#include "levels/LevelFiles.h"
#include "levels/Solver.h"
#include "levels/TileCount.h"
#include "support/ProcessRace.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>
#include <map>
#include <optional>
#include <regex>

namespace {

using namespace hex;
using levels::CellMask;

// One board in the three forms the program needs: the name labels the table rows, the benchmarks
// and the DLX1 file, the line goes to the solve command as an argument, and the puzzle is what the
// counters inside this process work on.
struct Instance {
    std::string name;
    std::string line;
    levels::Puzzle puzzle;
};

// Reads the non-empty lines of a text file in order. A file that can't be opened gives an empty
// list, the same as an empty file, so callers see no error.
std::vector<std::string> LinesOf(const std::string& path) {
    std::vector<std::string> lines;
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);) {
        if (!line.empty()) {
            lines.push_back(line);
        }
    }
    return lines;
}

// Collects the boards for every later step: first all that parse from the test data, then the
// hardest shipped ones. Because LinesOf drops blank lines, the number in a name counts non-empty
// lines from 1.
std::vector<Instance> Instances() {
    std::vector<Instance> instances;
    // A line that doesn't parse is left out without a message. Pieces may turn in every instance,
    // which matches the --rotate that Race passes to the solve command.
    const auto add = [&](const std::string& name, const std::string& line) {
        if (const auto level = levels::Level::FromLine(line)) {
            instances.push_back({name, line, levels::Puzzle::Of(*level, true)});
        }
    };
    const std::vector<std::string> many = LinesOf(HEX_LEVELS_TEST_DATA "/many_solutions.txt");
    for (std::size_t i = 0; i < many.size(); ++i) {
        add("twelve_" + std::to_string(i + 1), many[i]);
    }
    // The six shipped rotate levels of 10 to 12 pieces with the most dancing-links nodes.
    std::vector<std::tuple<std::uint64_t, std::string, std::string>> shipped;
    for (const levels::LevelFile& file : levels::LevelFiles()) {
        // A file whose largest level has fewer than 10 pieces can't contribute, so it is passed
        // over before it is read.
        if (!file.Rotations() || file.maxPieces < 10) {
            continue;
        }
        const std::vector<std::string> lines =
            LinesOf(std::string(HEX_DEFAULT_ASSETS_DIR) + "/Level/" + file.name + ".txt");
        for (std::size_t i = 0; i < lines.size(); ++i) {
            const auto level = levels::Level::FromLine(lines[i]);
            // A file's range may start below 10 pieces, so each level is checked again by its own
            // count.
            if (level && level->PieceCount() >= 10) {
                // The node count leads the tuple because the sort below compares it first. With a
                // limit of 2 the search needn't list every solution, yet for a level with a single
                // solution it still has to look through everything.
                shipped.emplace_back(levels::Solve(levels::Puzzle::Of(*level, true), 2).nodes,
                                     file.name + "_" + std::to_string(i + 1), lines[i]);
            }
        }
    }
    // Sorting through reverse iterators puts the largest node count first; equal counts fall back
    // to the name and then the line, so the choice is the same on every run.
    std::sort(shipped.rbegin(), shipped.rend());
    std::map<std::size_t, int> taken; // by piece count
    for (const auto& [nodes, name, line] : shipped) {
        // Only lines that parsed were put into the list, so the level can be dereferenced without
        // a check.
        const std::size_t pieces = levels::Level::FromLine(line)->PieceCount();
        // A piece count seen for the first time starts at 0, so the values 0 to 7 let eight levels
        // in. The ninth sees 8 and is dropped, while levels with other piece counts further down
        // are still taken.
        if (taken[pieces]++ < 8) {
            add(name, line);
        }
    }
    return instances;
}

// As a limit this is higher than any count reached here, so the counter runs through all
// solutions.
constexpr std::uint64_t kAll = std::numeric_limits<std::uint64_t>::max();

// Builds the dancing-links structure anew on each call, so the measured time covers setup as well
// as search. CountProject builds its counter per call too, which keeps the two comparable.
std::uint64_t CountReference(const levels::Puzzle& puzzle) {
    return levels::test::ReferenceOf(puzzle).CountAll();
}

std::uint64_t CountProject(const levels::Puzzle& puzzle) {
    return levels::TileCount(puzzle).Count(kAll);
}

// The counter is a template argument, so each one gets its own benchmark function with the same
// signature.
template <std::uint64_t (*Count)(const levels::Puzzle&)>
void BM_Count(benchmark::State& state, const levels::Puzzle& puzzle) {
    std::uint64_t solutions = 0;
    for (auto _ : state) {
        solutions = Count(puzzle);
        // Keeps the result in use, so the compiler can't drop the counting as work without effect.
        benchmark::DoNotOptimize(solutions);
    }
    // Shown beside the time, so differing counts for one instance are visible in the benchmark
    // output too.
    state.counters["solutions"] = static_cast<double>(solutions);
}

// Returns the shortest of three timed calls in seconds, since other load on the machine can only
// add time. The count is handed back through the pointer, which must not be null.
double Seconds(std::uint64_t (*count)(const levels::Puzzle&), const levels::Puzzle& puzzle,
               std::uint64_t* solutions) {
    double best = std::numeric_limits<double>::infinity();
    for (int run = 0; run < 3; ++run) {
        const auto start = std::chrono::steady_clock::now();
        *solutions = count(puzzle);
        best = std::min(
            best, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    return best;
}

// Best of three per instance; the ratio is the project's total time over the reference's.
void PrintComparison(const std::vector<Instance>& instances) {
    std::printf("\n%-16s %10s %14s %14s %8s\n", "instance", "solutions", "reference ms",
                "project ms", "ratio");
    double referenceTotal = 0;
    double projectTotal = 0;
    for (const Instance& instance : instances) {
        std::uint64_t expected = 0;
        std::uint64_t counted = 0;
        const double reference = Seconds(CountReference, instance.puzzle, &expected);
        // Both counters get the same puzzle object, so a differing count comes from the counting
        // and not from the input.
        const double project = Seconds(CountProject, instance.puzzle, &counted);
        referenceTotal += reference;
        projectTotal += project;
        // A ratio below 1 means the project's counter was faster: 20 ms for the reference and 5 ms
        // for the project print 0.250.
        std::printf("%-16s %10llu %14.2f %14.2f %8.3f%s\n", instance.name.c_str(),
                    static_cast<unsigned long long>(expected), reference * 1000, project * 1000,
                    project / reference, counted == expected ? "" : "  COUNTS DIFFER");
    }
    // Dividing the sums lets slow instances weigh more than quick ones; it isn't the mean of the
    // ratios above.
    std::printf("%-16s %10s %14.2f %14.2f %8.3f\n", "all", "", referenceTotal * 1000,
                projectTotal * 1000, projectTotal / referenceTotal);
}

// Writes one file per instance, named after it. Race builds the same paths from the same folder
// and names, so this has to run first and the naming must stay alike in both. Existing files are
// overwritten.
void WriteDlx1(const std::vector<Instance>& instances, const std::filesystem::path& folder) {
    std::filesystem::create_directories(folder);
    for (const Instance& instance : instances) {
        std::ofstream(folder / (instance.name + ".dlx"))
            << levels::test::ReferenceOf(instance.puzzle).Dlx1Input();
    }
    std::printf("DLX1 inputs of %zu instances written to %s\n", instances.size(),
                folder.string().c_str());
}

// The count a run printed: solve's "N solution(s)", DLX1's "Altogether N solutions".
std::optional<std::uint64_t> CountIn(const std::string& output, const std::regex& pattern) {
    std::smatch match;
    if (!std::regex_search(output, match, pattern)) {
        return std::nullopt;
    }
    return std::stoull(match[1].str());
}

// `solve` against DLX1 per instance, whole processes in turns on one core; totals by piece
// count. False when a count differs or a program failed.
bool Race(const std::vector<Instance>& instances, const std::filesystem::path& folder,
          const std::string& dlx1, int rounds) {
    // Done before any process is started. When no core could be fixed the race still runs, and the
    // header says so.
    const std::optional<int> core = hex::test::PinToOneCore();
    std::printf("\nrace: solve against %s, %d rounds, on %s\n", dlx1.c_str(), rounds,
                core ? ("core " + std::to_string(*core)).c_str() : "any core (not pinned)");
    std::printf("%-16s %7s %10s %10s %10s %8s\n", "instance", "pieces", "solutions", "dlx1 ms",
                "solve ms", "ratio");
    // The word after the comma ties the match to the line that reports both figures, not to some
    // other number in the output.
    const std::regex solveCount(R"((\d+) solutions?, difficulty)");
    const std::regex dlx1Count(R"(Altogether (\d+) solutions?)");
    // Sums of per-instance medians in seconds. The zero defaults matter, because the map creates
    // an entry on first use and adds to it straight away.
    struct Total {
        double dlx1 = 0, solve = 0;
        int instances = 0;
    };
    std::map<std::size_t, Total> totals;
    bool agreed = true;
    for (const Instance& instance : instances) {
        const hex::test::ProcessCommand theirs{
            {dlx1}, (folder / (instance.name + ".dlx")).string(), true};
        const hex::test::ProcessCommand ours{
            {HEX_LEVELS_BINARY, "solve", "--rotate", instance.line, "--limit", "1000000000"},
            "",
            true};
        std::vector<double> theirTimes, ourTimes;
        std::optional<std::uint64_t> theirCount, ourCount;
        // Alternating within each round spreads a slow spell of the machine over both programs
        // instead of charging it to one.
        for (int round = 0; round < rounds; ++round) {
            const hex::test::ProcessRun a = hex::test::RunProcess(theirs);
            const hex::test::ProcessRun b = hex::test::RunProcess(ours);
            theirTimes.push_back(a.seconds);
            ourTimes.push_back(b.seconds);
            // Each round overwrites the counts, so the comparison below uses those of the last
            // round.
            theirCount = CountIn(a.output, dlx1Count);
            ourCount = CountIn(b.output, solveCount);
            // DLX1 must exit with 0, while solve may return 0 or 1. Anything else ends the whole
            // race at once, without the totals.
            if (a.exitCode != 0 || b.exitCode < 0 || b.exitCode > 1) {
                std::printf("%s: a program failed (dlx1 %d, solve %d)\n", instance.name.c_str(),
                            a.exitCode, b.exitCode);
                return false;
            }
        }
        const double their = hex::test::Median(theirTimes);
        const double our = hex::test::Median(ourTimes);
        // Two missing counts don't pass as equal: both must have been found in the output. One
        // mismatch makes the final result false, but the remaining instances are still run.
        const bool same = theirCount && ourCount && *theirCount == *ourCount;
        agreed = agreed && same;
        const std::size_t pieces = instance.puzzle.pieces.size();
        Total& total = totals[pieces];
        total.dlx1 += their;
        total.solve += our;
        ++total.instances;
        std::printf("%-16s %7zu %10llu %10.1f %10.1f %8.3f%s\n", instance.name.c_str(), pieces,
                    static_cast<unsigned long long>(ourCount.value_or(0)), their * 1000, our * 1000,
                    our / their, same ? "" : "  COUNTS DIFFER");
    }
    // What no program can go below: a process that does nothing, started the same way.
    std::vector<double> emptyTimes;
    for (int round = 0; round < rounds; ++round) {
        emptyTimes.push_back(hex::test::RunProcess({{"/bin/true"}, "", false}).seconds);
    }
    const double empty = hex::test::Median(emptyTimes);
    std::printf("an empty process (/bin/true): %.1f ms; the columns below add it once per "
                "instance as \"floor\"\n",
                empty * 1000);
    std::printf("%-16s %26s %10s %8s %10s\n", "", "dlx1 ms", "solve ms", "ratio", "floor ms");
    Total all;
    for (const auto& [pieces, total] : totals) {
        // The floor is per instance: with 8 instances and an empty process of 1.5 ms it shows 12.0
        // ms. The map is ordered by key, so the rows go from few pieces to many.
        std::printf("%2zu pieces (%2d) %26.1f %10.1f %8.3f %10.1f\n", pieces, total.instances,
                    total.dlx1 * 1000, total.solve * 1000, total.solve / total.dlx1,
                    total.instances * empty * 1000);
        all.dlx1 += total.dlx1;
        all.solve += total.solve;
    }
    std::printf("%-16s %26.1f %10.1f %8.3f %10.1f\n", "all", all.dlx1 * 1000, all.solve * 1000,
                all.solve / all.dlx1, instances.size() * empty * 1000);
    return agreed;
}

} // namespace

int main(int argc, char** argv) {
    std::filesystem::path dlx1Folder = "dlx1-instances";
    // The environment gives the starting value, and an option on the command line replaces it.
    std::string dlx1 = std::getenv("DLX1") ? std::getenv("DLX1") : "";
    int rounds = 5;
    std::vector<char*> rest;
    // Starts at 0 so that the program name stays first in the list, where the benchmark library
    // expects it.
    for (int i = 0; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg.starts_with("--dlx1-out=")) {
            dlx1Folder = arg.substr(std::strlen("--dlx1-out="));
        } else if (arg.starts_with("--dlx1=")) {
            dlx1 = arg.substr(std::strlen("--dlx1="));
        } else if (arg.starts_with("--rounds=")) {
            // Text that isn't a number reads as 0 and is raised to 1, so there is at least one
            // time to take a median of.
            rounds = std::max(1, std::atoi(argv[i] + std::strlen("--rounds=")));
        } else {
            rest.push_back(argv[i]);
        }
    }
    int restCount = static_cast<int>(rest.size());
    // Sees only the arguments not handled above, and removes its own from the list while lowering
    // the count.
    benchmark::Initialize(&restCount, rest.data());
    static const std::vector<Instance> instances = Instances();
    for (const Instance& instance : instances) {
        // Names such as Reference/twelve_1 and TileCount/twelve_1 let --benchmark_filter pick a
        // counter or an instance. The filter touches only these benchmarks; the files, the table
        // and the race cover all instances regardless.
        benchmark::RegisterBenchmark(("Reference/" + instance.name).c_str(),
                                     BM_Count<CountReference>, instance.puzzle)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("TileCount/" + instance.name).c_str(), BM_Count<CountProject>,
                                     instance.puzzle)
            ->Unit(benchmark::kMillisecond);
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    WriteDlx1(instances, dlx1Folder);
    PrintComparison(instances);
    if (dlx1.empty()) {
        std::printf("\nno DLX1 given (--dlx1=PATH or DLX1=PATH): the race against it is "
                    "skipped\n");
        return 0;
    }
    // The exit code is 1 when a program failed or counts differed in the race, so a script can
    // rely on it.
    return Race(instances, dlx1Folder, dlx1, rounds) ? 0 : 1;
}
