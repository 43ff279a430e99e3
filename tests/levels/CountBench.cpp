// The generator's counter against a textbook dancing-links counter, on rotate levels of 10 to
// 12 pieces: the shipped ones the solver works hardest on, and twelve-piece boards with
// thousands of solutions (the last levels of r_25_6_12 before they were made unique). Every
// instance is also written in the input format of Knuth's DLX1 (`--dlx1-out=DIR`, default
// ./dlx1-instances), so anyone with that program can time it on the same problems:
//   for f in dlx1-instances/*.dlx; do /usr/bin/time dlx1 < $f; done
#include "ReferenceDlx.h"
#include "levels/LevelFiles.h"
#include "levels/Solver.h"
#include "levels/TileCount.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>

namespace {

using namespace hex;
using levels::CellMask;

// The name ends up in both benchmark names and is the stem of the .dlx file, so it has to be
// unique and usable as a file name.
struct Instance {
    std::string name;
    levels::Puzzle puzzle;
};

// States the puzzle as an exact cover problem: one item for each board cell and one for each
// piece, with one option per placement. A cover therefore fills each cell once and uses each piece
// once, which makes the number of covers the number of solutions.
levels::test::ReferenceDlx ReferenceOf(const levels::Puzzle& puzzle) {
    std::vector<std::string> names;
    std::array<int, grid::kCellCount> item{};
    // `m &= m - 1` clears the lowest set bit, so the loop visits the cells by rising index: a mask
    // of 0b1100 gives 2, then 3.
    for (CellMask m = puzzle.cells; m; m &= m - 1) {
        const int index = std::countr_zero(m);
        const grid::Cell cell = grid::CellAt(index);
        // Maps the sparse cell index to a dense item number. Indexes off the board keep 0, which
        // is also the number of the first real item, so they must not be looked up.
        item[index] = static_cast<int>(names.size());
        names.push_back("c" + std::to_string(cell.column) + std::to_string(cell.row));
    }
    // Taken before the piece names are added, so it is both the count of cells and the item number
    // of the first piece.
    const int cellItems = static_cast<int>(names.size());
    for (std::size_t p = 0; p < puzzle.pieces.size(); ++p) {
        names.push_back("p" + std::to_string(p + 1));
    }
    levels::test::ReferenceDlx dlx(std::move(names));
    for (std::size_t p = 0; p < puzzle.pieces.size(); ++p) {
        for (const CellMask mask :
             levels::Placements(puzzle.pieces[p], puzzle.cells, puzzle.rotations)) {
            std::vector<int> items;
            for (CellMask m = mask; m; m &= m - 1) {
                items.push_back(item[std::countr_zero(m)]);
            }
            // The piece's own item keeps two placements of one piece out of the same cover. With
            // 20 cells, the first piece is item 20 and the third is item 22.
            items.push_back(cellItems + static_cast<int>(p));
            dlx.AddOption(items);
        }
    }
    return dlx;
}

// Empty lines are dropped, so positions in the result count only the lines with text. A file that
// can't be opened gives an empty list.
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

std::vector<Instance> Instances() {
    std::vector<Instance> instances;
    const auto add = [&](const std::string& name, const std::string& line) {
        // A line that does not parse adds no instance and raises no error; the names of the others
        // keep their numbers, since those come from the position in the list.
        if (const auto level = levels::Level::FromLine(line)) {
            instances.push_back({name, levels::Puzzle::Of(*level, true)});
        }
    };
    const std::vector<std::string> many = LinesOf(HEX_LEVELS_TEST_DATA "/many_solutions.txt");
    for (std::size_t i = 0; i < many.size(); ++i) {
        add("twelve_" + std::to_string(i + 1), many[i]);
    }
    // The six shipped rotate levels of 10 to 12 pieces with the most dancing-links nodes.
    std::vector<std::tuple<std::uint64_t, std::string, std::string>> shipped;
    for (const levels::LevelFile& file : levels::LevelFiles()) {
        // Whole files are skipped on their piece range first, which saves reading and solving
        // levels that could not qualify.
        if (!file.Rotations() || file.maxPieces < 10) {
            continue;
        }
        const std::vector<std::string> lines =
            LinesOf(std::string(HEX_DEFAULT_ASSETS_DIR) + "/Level/" + file.name + ".txt");
        for (std::size_t i = 0; i < lines.size(); ++i) {
            const auto level = levels::Level::FromLine(lines[i]);
            if (level && level->PieceCount() >= 10) {
                // The node count stands first in the tuple so that the sort below ranks by it; the
                // name and the line are carried along for `add`.
                shipped.emplace_back(levels::Solve(levels::Puzzle::Of(*level, true), 2).nodes,
                                     file.name + "_" + std::to_string(i + 1), lines[i]);
            }
        }
    }
    // Sorting through reverse iterators puts the largest tuple first. Equal node counts fall back
    // to name and line, so the choice of six does not depend on the sort.
    std::sort(shipped.rbegin(), shipped.rend());
    for (std::size_t i = 0; i < std::min<std::size_t>(6, shipped.size()); ++i) {
        add(std::get<1>(shipped[i]), std::get<2>(shipped[i]));
    }
    return instances;
}

// The highest bound Count can be given, so that it counts all solutions, as the reference does.
constexpr std::uint64_t kAll = std::numeric_limits<std::uint64_t>::max();

// The item lists are built anew on each call, so the measured time includes set-up. CountProject
// likewise constructs its TileCount inside the call, which keeps the two comparable.
std::uint64_t CountReference(const levels::Puzzle& puzzle) {
    return ReferenceOf(puzzle).CountAll();
}

std::uint64_t CountProject(const levels::Puzzle& puzzle) {
    return levels::TileCount(puzzle).Count(kAll);
}

// The counter is a template argument, so one body serves both sides and each gets its own
// benchmark function with the same loop around it.
template <std::uint64_t (*Count)(const levels::Puzzle&)>
void BM_Count(benchmark::State& state, const levels::Puzzle& puzzle) {
    // Declared outside the loop so the last count can be shown beside the time, where the two
    // counters' results can be compared.
    std::uint64_t solutions = 0;
    for (auto _ : state) {
        solutions = Count(puzzle);
        benchmark::DoNotOptimize(solutions);
    }
    state.counters["solutions"] = static_cast<double>(solutions);
}

// Keeps the fastest of the runs, the one least disturbed by other load. `solutions` is overwritten
// by each run and holds the last count on return.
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
        const double project = Seconds(CountProject, instance.puzzle, &counted);
        referenceTotal += reference;
        projectTotal += project;
        // A ratio below 1 means the project's counter was faster: 50 ms against 200 ms prints
        // 0.250. The counts are compared here too, so a fast but different answer stands out.
        std::printf("%-16s %10llu %14.2f %14.2f %8.3f%s\n", instance.name.c_str(),
                    static_cast<unsigned long long>(expected), reference * 1000, project * 1000,
                    project / reference, counted == expected ? "" : "  COUNTS DIFFER");
    }
    std::printf("%-16s %10s %14.2f %14.2f %8.3f\n", "all", "", referenceTotal * 1000,
                projectTotal * 1000, projectTotal / referenceTotal);
}

void WriteDlx1(const std::vector<Instance>& instances, const std::filesystem::path& folder) {
    std::filesystem::create_directories(folder);
    for (const Instance& instance : instances) {
        // The stream is a temporary, so each file is flushed and closed at the end of this
        // statement. A file left from an earlier run is replaced.
        std::ofstream(folder / (instance.name + ".dlx"))
            << ReferenceOf(instance.puzzle).Dlx1Input();
    }
    std::printf("DLX1 inputs of %zu instances written to %s\n", instances.size(),
                folder.string().c_str());
}

} // namespace

int main(int argc, char** argv) {
    std::filesystem::path dlx1Folder = "dlx1-instances";
    std::vector<char*> rest;
    // Starts at 0 because Initialize expects the program name as the first argument.
    for (int i = 0; i < argc; ++i) {
        constexpr const char* kFlag = "--dlx1-out=";
        if (std::strncmp(argv[i], kFlag, std::strlen(kFlag)) == 0) {
            // Skips the 11 characters of the flag, so `--dlx1-out=tmp` leaves `tmp`. If the flag
            // is given twice, the last one counts.
            dlx1Folder = argv[i] + std::strlen(kFlag);
        } else {
            rest.push_back(argv[i]);
        }
    }
    int restCount = static_cast<int>(rest.size());
    // Sees only the remaining arguments, because the flag above is not one the benchmark library
    // knows.
    benchmark::Initialize(&restCount, rest.data());
    static const std::vector<Instance> instances = Instances();
    for (const Instance& instance : instances) {
        benchmark::RegisterBenchmark(("Reference/" + instance.name).c_str(),
                                     BM_Count<CountReference>, instance.puzzle)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("TileCount/" + instance.name).c_str(), BM_Count<CountProject>,
                                     instance.puzzle)
            ->Unit(benchmark::kMillisecond);
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // This and the comparison cover all instances, whatever benchmark filter was given on the
    // command line.
    WriteDlx1(instances, dlx1Folder);
    PrintComparison(instances);
    return 0;
}
