/*
 * Turns command-line arguments into one of four jobs on level files: solving a line, validating,
 * generating, or drawing a contact sheet. main binds local variables to the options, parses, and
 * then runs the branch whose subcommand was parsed, whose result becomes the exit code. A solve
 * goes from text to Level to Puzzle, then through Solve for the difficulty, and through a second
 * counting search only when the first cannot answer. Validation either walks the LevelFiles()
 * table and hands each file's text to CheckFile, or checks a single line with CheckLevel. The
 * searching, checking, generating and drawing are done by the level library; the code here picks
 * inputs, prints reports and maps outcomes to exit codes.
 */
#include "core/grid/LevelLine.h"
#include "core/grid/RegularFile.h"
#include "levels/Generate.h"
#include "levels/LevelFiles.h"
#include "levels/Render.h"
#include "levels/Rules.h"
#include "levels/Solver.h"
#include "levels/TileCount.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <optional>
#include <sstream>
#include <string_view>
#include <thread>

namespace {

using namespace hex::levels;

// The grid size and piece range are spelled out in this text rather than taken from hex::grid, so
// a change there has to be repeated here.
constexpr const char* kDescription =
    "hexmosaic-levels: solver, validator, generator and renderer of Hex Mosaic's level files.\n"
    "\n"
    "A level is one line: 9 columns separated by ',', each 6 values separated by ';'\n"
    "(-1 no cell, 0 lock cell, 1..12 the cells of that piece in the one solution).\n"
    "\n"
    "Difficulty: the number of piece placements the exact-cover solver tries to find every\n"
    "solution and prove there is no other (Algorithm X, branching on the cell or piece\n"
    "with the fewest remaining placements, cells in column order before pieces). Forced\n"
    "moves cost one placement each, so a level with n pieces costs at least n; every wrong\n"
    "turn a player could take adds to it. Within a file the average of each block of ten\n"
    "levels is at least that of the block before.";

// solve's exit codes, as --help states them.
constexpr int kExitOne = 0;
constexpr int kExitOther = 1;
// main also returns this when parsing the options of any subcommand fails.
constexpr int kExitBadInput = 2;
// Far above the largest level file.
constexpr std::size_t kMaxLevelFileBytes = std::size_t{8} << 20;

// hardware_concurrency() may return 0 when the core count is unknown, so the result is held to at
// least one thread.
int Jobs(int requested) {
    if (requested > 0) {
        return requested;
    }
    return static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
}

// ids[p] must belong to the piece at tiling[p]; both follow piece order, which is id order. The
// tiling is painted over a copy of the level, so cells outside it, such as locks and gaps, keep
// their values.
void PrintTiling(const Level& level, const std::vector<int>& ids, const Tiling& tiling) {
    Level shown = level;
    for (std::size_t p = 0; p < tiling.size(); ++p) {
        for (const hex::grid::Cell cell : CellsOf(tiling[p])) {
            shown.values[hex::grid::CellIndex(cell)] = ids[p];
        }
    }
    // Rows top to bottom; odd columns are drawn half a row higher, on the line above.
    for (int row = 1; row <= hex::grid::kRows; ++row) {
        // Each grid row takes two text lines: the first pass prints the odd columns, the second
        // the even ones. A column that is not due prints three spaces, the same width as a cell,
        // which keeps the columns aligned.
        for (int half = 0; half < 2; ++half) {
            std::string text;
            for (int column = 1; column <= hex::grid::kColumns; ++column) {
                const bool lifted = (column & 1) == 1;
                if (lifted != (half == 0)) {
                    text += "   ";
                    continue;
                }
                const int value = shown.values[hex::grid::CellIndex({column, row})];
                char cell[16];
                if (value < 0) {
                    std::snprintf(cell, sizeof cell, "  .");
                } else if (value == 0) {
                    std::snprintf(cell, sizeof cell, "  #");
                } else {
                    std::snprintf(cell, sizeof cell, "%3d", value);
                }
                text += cell;
            }
            std::cout << text << '\n';
        }
    }
    // The solution is also printed as a level line, with the ids where this tiling puts them, so
    // it can be fed back to the tool.
    std::cout << shown.ToLine() << "\n\n";
}

// One line from standard input, read no further than a level line may reach.
std::string ReadLine(std::istream& in) {
    std::string line;
    // The size is tested before in.get, so nothing past the bound is consumed. The bound lets in
    // one character more than kMaxLineLength: a line of full length that ends in "\r\n" still fits
    // with its '\r', which is dropped below.
    for (char c; line.size() <= hex::grid::kMaxLineLength && in.get(c) && c != '\n';) {
        line += c;
    }
    if (!line.empty() && line.back() == '\r') {
        line.pop_back();
    }
    return line;
}

// Guards the use of TileCount, whose pocket cut holds only for connected pieces.
bool PiecesConnected(const Puzzle& puzzle) {
    return std::all_of(puzzle.pieces.begin(), puzzle.pieces.end(), IsConnected);
}

int RunSolve(const std::string& line, bool rotate, std::uint64_t limit, std::size_t show) {
    std::string error;
    const std::optional<Level> level = Level::FromLine(line, &error);
    if (!level) {
        std::cerr << "not a level: " << error << '\n';
        return kExitBadInput;
    }
    const Puzzle puzzle = Puzzle::Of(*level, rotate);
    // The difficulty is the search's work up to kDifficultyLimit solutions. A level with
    // fewer (every level the game ships) has then been searched whole, and that search's count
    // is the count: no second search.
    const SolveReport measured = Solve(puzzle, kDifficultyLimit);
    std::uint64_t count = 0;
    std::vector<Tiling> tilings;
    // The search that measured the difficulty saw every solution, so its count only has to be
    // capped. With 3 solutions and a limit of 2 this gives 2, which is then reported as "2 or
    // more", just as a search stopped at the limit would be. Showing tilings needs another search,
    // because the first one kept none.
    if (measured.complete && show == 0) {
        count = std::min(measured.count, limit);
    } else if (PiecesConnected(puzzle)) {
        // When `show` is 0 no tiling is stored, and TileCount can use its remembered counts from
        // the start; otherwise it walks each solution until `show` of them are kept.
        count = TileCount(puzzle).Count(limit, show, &tilings);
    } else {
        // The fast counter cuts pockets smaller than a piece, which a piece in parts can fill.
        SolveReport report = Solve(puzzle, limit, show);
        count = report.count;
        tilings = std::move(report.tilings);
    }
    // Reaching the limit counts as stopped, even if no further solution exists. With a limit of 1,
    // a level with a single solution prints "1 or more" and returns kExitOther, so proving
    // uniqueness takes a limit of at least 2.
    const bool complete = count < limit;
    const std::vector<int> ids = level->PieceIds();
    for (std::size_t i = 0; i < tilings.size(); ++i) {
        std::cout << "solution " << i + 1 << ":\n";
        PrintTiling(*level, ids, tilings[i]);
    }
    // The difficulty comes from the first search, so --limit and --show do not change it.
    std::cout << count << (complete ? "" : " or more") << " solution" << (count == 1 ? "" : "s")
              << ", difficulty " << measured.nodes
              << (complete ? "" : " (counting stopped at the limit)") << '\n';
    return count == 1 && complete ? kExitOne : kExitOther;
}

// Goes on after a failure so that one run reports the problems of all files. An unreadable file
// counts as one failure and adds no levels to the total.
int RunValidate(const std::string& directory, int jobs) {
    const auto start = std::chrono::steady_clock::now();
    int failures = 0;
    int levels = 0;
    double slowest = 0;
    std::string slowestName;
    for (const LevelFile& file : LevelFiles()) {
        const std::string path = directory + "/" + file.name + ".txt";
        // Only a regular file within the cap is read: a link to a device or a FIFO would
        // otherwise hang the check.
        const std::optional<std::string> text =
            hex::grid::ReadRegularFile(path, kMaxLevelFileBytes);
        if (!text) {
            // symlink_status looks at the link itself, so a link whose target is gone is reported
            // as not a readable regular file instead of missing. The error_code overload keeps a
            // failed lookup from throwing.
            std::error_code ignored;
            std::cout << path
                      << (std::filesystem::exists(std::filesystem::symlink_status(path, ignored))
                              ? ": not a readable regular file of at most " +
                                    std::to_string(kMaxLevelFileBytes) + " bytes\n"
                              : std::string(": missing\n"));
            ++failures;
            continue;
        }
        const FileReport report = CheckFile(file, *text, jobs);
        for (const FileProblem& problem : report.problems) {
            std::cout << path << ':' << problem.line << ": " << problem.message << '\n';
            ++failures;
        }
        for (std::size_t i = 0; i < report.levels.size(); ++i) {
            // Strictly greater, so the first of equally slow levels is named. The number after the
            // file name is the level's position in the report, counted from 1.
            if (report.levels[i].seconds > slowest) {
                slowest = report.levels[i].seconds;
                slowestName = file.name + ":" + std::to_string(i + 1);
            }
        }
        levels += static_cast<int>(report.levels.size());
    }
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::cout << levels << " levels in " << LevelFiles().size() << " files checked in " << seconds
              << " s; slowest level " << slowestName << " (" << slowest * 1000 << " ms); "
              << failures << " problem" << (failures == 1 ? "" : "s") << '\n';
    return failures == 0 ? 0 : 1;
}

// One line against the rules of a single level; the rules that need its file (the mode's
// piece range, whether it may have locks) take their widest form.
int RunValidateLine(const std::string& line, bool rotate) {
    std::string error;
    const std::optional<Level> level = Level::FromLine(line, &error);
    if (!level) {
        // Text that does not parse is one more failed check here and gives 1, where RunSolve
        // returns kExitBadInput for it.
        std::cout << "line: " << error << '\n';
        return 1;
    }
    LevelFile any;
    any.name = "line";
    any.family = rotate ? Family::Rotate : Family::Normal;
    any.mode = 4;
    any.minPieces = 1;
    any.maxPieces = kMaxPieces;
    const std::vector<std::string> problems = CheckLevel(*level, any, nullptr);
    for (const std::string& problem : problems)
        std::cout << "line: " << problem << '\n';
    if (problems.empty())
        std::cout << "line: passes\n";
    return problems.empty() ? 0 : 1;
}

} // namespace

int main(int argc, char** argv) {
    CLI::App app{kDescription, "hexmosaic-levels"};
    // Parsing fails unless exactly one subcommand is given; the dispatch at the end of main relies
    // on this.
    app.require_subcommand(1);
    // A run sets up only the subcommand it names (all of them for --help or a mistake):
    // building the others' options took a short solve run about a sixth of its time.
    const std::string_view named = argc > 1 ? argv[1] : "";
    // Only the first argument is looked at. A subcommand missing from this list would still work,
    // with all of them being set up, but a name listed here without a matching wanted() block
    // would be rejected as unknown.
    const bool namesOne =
        named == "solve" || named == "validate" || named == "generate" || named == "render";
    const auto wanted = [&](std::string_view name) { return !namesOne || named == name; };

    // The options hold references to these variables and app.parse writes through them, so they
    // are declared outside the if blocks and must outlive the parse. Their initial values are the
    // defaults, and capture_default_str copies them into the help text when it is called.
    std::string line;
    bool rotate = false;
    std::uint64_t limit = 1'000'000;
    std::size_t show = 0;
    CLI::App* solve = nullptr;
    if (wanted("solve")) {
        solve = app.add_subcommand(
            "solve", "Count a level's solutions and give its difficulty. Exit code 0: exactly one "
                     "solution; 1: none or several (or the count stopped at --limit); 2: not a "
                     "level (the error names the problem) or a bad option");
        solve->add_option("LINE", line, "The level line, or - to read it from standard input")
            ->required();
        solve->add_flag("--rotate", rotate, "Pieces may also turn by multiples of 60 degrees");
        solve->add_option("--limit", limit, "Stop counting at this many solutions")
            ->capture_default_str();
        solve->add_option("--show", show, "Print the first N solutions")->capture_default_str();
    }

    std::string directory = "assets/Level";
    // Shared by validate and generate; 0 stands for all cores and is resolved by Jobs after
    // parsing.
    int jobs = 0;
    std::string checkLine;
    bool lineRotates = false;
    CLI::App* validate = nullptr;
    if (wanted("validate")) {
        validate = app.add_subcommand(
            "validate",
            "Check every level file against the level rules; non-zero exit on failures");
        validate->add_option("DIR", directory, "Folder of the level files")->capture_default_str();
        validate->add_option("--jobs", jobs, "Threads (default: all cores)");
        // Once twelve-piece rotate levels were allowed several solutions unless this was given;
        // now every level must have one, and the flag stays for the scripts that pass it.
        validate->add_flag("--strict")
            ->description("Every level must have exactly one solution (always so)");
        validate->add_option(
            "--line", checkLine,
            "Check this one level line instead of the files: the rules of a single "
            "level (full grid, piece ids without gaps, connected pieces, distinct "
            "shapes, tray fit, one solution)");
        validate->add_flag("--rotate", lineRotates, "With --line: pieces may turn by 60 degrees");
    }

    GenerateOptions generateOptions;
    std::string outDirectory = "assets/Level";
    CLI::App* generate = nullptr;
    if (wanted("generate")) {
        generate = app.add_subcommand("generate", "Write the level files (same seed, same bytes)");
        generate->add_option("--seed", generateOptions.seed, "Seed")->capture_default_str();
        generate->add_option("--only", generateOptions.only,
                             "Only these files (names without .txt)");
        generate->add_option("--out", outDirectory, "Folder to write")->capture_default_str();
        generate->add_option("--jobs", jobs, "Threads (default: all cores)");
        // The leading "!" makes the flag store false, so giving --no-progress turns `progress`
        // off.
        generate->add_flag("!--no-progress", generateOptions.progress, "No progress display");
        generate->add_option(
            "--budget", generateOptions.budgetHours,
            "Hours for the long search of rotate levels of 12 pieces; its finds are "
            "appended to the --searched folder and reused by every later run");
        generate
            ->add_option("--searched", generateOptions.searched,
                         "Folder of the long search's finds")
            ->capture_default_str();
    }

    std::string renderFile;
    std::string png;
    CLI::App* render = nullptr;
    if (wanted("render")) {
        render = app.add_subcommand("render", "Draw a contact sheet of a file's levels as a PNG");
        // ExistingFile is tested during parsing, so a missing input ends with kExitBadInput before
        // any drawing starts.
        render->add_option("FILE", renderFile, "Level file")->required()->check(CLI::ExistingFile);
        render->add_option("--out", png, "PNG to write")->required();
    }

    try {
        // CallForHelp derives from ParseError, so it has to be caught first; otherwise --help
        // would end with kExitBadInput. For real errors app.exit only prints the message, and its
        // own code is replaced by kExitBadInput.
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp& help) {
        return app.exit(help);
    } catch (const CLI::ParseError& e) {
        app.exit(e);
        return kExitBadInput;
    }

    // The pointer is null when the subcommand was not set up, and the App converts to true only if
    // it was parsed, so both tests are needed in this order.
    if (solve && *solve) {
        // No count is below a limit of 0, so such a run could never report a complete result.
        if (limit == 0) {
            std::cerr << "--limit must be at least 1\n";
            return kExitBadInput;
        }
        return RunSolve(line == "-" ? ReadLine(std::cin) : line, rotate, limit, show);
    }
    if (validate && *validate) {
        // Tests whether the option was given, not whether its text is empty, so an empty line is
        // still checked as a line. DIR and --jobs play no part in that case.
        if (validate->count("--line") > 0)
            return RunValidateLine(checkLine, lineRotates);
        return RunValidate(directory, Jobs(jobs));
    }
    if (generate && *generate) {
        generateOptions.jobs = Jobs(jobs);
        generateOptions.directory = outDirectory;
        const auto start = std::chrono::steady_clock::now();
        const GenerateSummary summary = Generate(generateOptions);
        for (const std::string& note : summary.notes) {
            std::cout << "note: " << note << '\n';
        }
        std::cout << summary.levels << " levels in " << summary.files << " files written in "
                  << std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count()
                  << " s\n";
        return 0;
    }
    // Exactly one subcommand was parsed and the other three have returned, so this is render.
    std::string error;
    if (!RenderContactSheet(renderFile, png, &error)) {
        std::cerr << error << '\n';
        return 1;
    }
    return 0;
}
