/*
 * Checks level files in stages: the text is cut into lines, worker threads parse and check each
 * line on its own, and one thread then merges the findings and compares the levels with each
 * other. CheckLevel tests the structure first and runs the solver only on a level that passed,
 * because the solution count and search effort go into that level's report. CheckOrder needs the
 * reports in file order, so it runs after the threads are joined. A failing line does not stop the
 * checks of the others.
 */
#include "levels/Rules.h"

#include "core/grid/TrayPlan.h"
#include "levels/Solver.h"

#include <algorithm>
#include <atomic>
#include <bit>
#include <chrono>
#include <set>
#include <thread>

namespace hex::levels {

bool ShapesDistinct(const std::vector<CellMask>& pieces, bool rotations) {
    std::set<Shape> seen;
    for (const CellMask piece : pieces) {
        if (!seen.insert(ShapeOf(piece, rotations)).second) {
            return false;
        }
    }
    return true;
}

// Each piece is measured as the level draws it, unturned, and the sizes keep the order of
// `pieces`.
bool PiecesFitTray(const std::vector<CellMask>& pieces) {
    std::vector<grid::PieceSize> sizes;
    for (const CellMask piece : pieces) {
        const std::vector<grid::Cell> cells = CellsOf(piece);
        sizes.push_back(grid::MeasurePiece(cells));
    }
    return grid::TrayFits(sizes);
}

// Both early returns leave `report` untouched. CheckFile starts its reports at zero, so a level
// that fails early enters CheckOrder with 0 pieces and difficulty 0 and can bring further messages
// there.
std::vector<std::string> CheckLevel(const Level& level, const LevelFile& file,
                                    LevelReport* report) {
    const auto start = std::chrono::steady_clock::now();
    std::vector<std::string> problems;
    const int count = level.PieceCount();
    for (const int value : level.values) {
        if (value < kNoCell || value > kMaxPieces) {
            problems.push_back("value " + std::to_string(value) + " is not -1, 0 or a piece id");
            return problems;
        }
    }
    if (count < file.minPieces || count > file.maxPieces) {
        problems.push_back(std::to_string(count) + " pieces, outside " +
                           std::to_string(file.minPieces) + ".." + std::to_string(file.maxPieces));
    }
    std::vector<CellMask> pieces;
    for (int id = 1; id <= count; ++id) {
        pieces.push_back(level.PieceMask(id));
        if (pieces.back() == 0) {
            problems.push_back("piece id " + std::to_string(id) + " is missing");
        } else if (!IsConnected(pieces.back())) {
            problems.push_back("piece " + std::to_string(id) + " is not connected");
        }
    }
    if (!IsConnected(level.BoardMask())) {
        problems.push_back("board is not connected");
    }
    if (level.LockCount() > 0 && !file.AllowsLocks()) {
        problems.push_back("lock cells in a mode without locks");
    }
    if (!problems.empty()) {
        return problems;
    }
    if (!ShapesDistinct(pieces, file.Rotations())) {
        problems.push_back("two pieces have the same shape");
    }
    if (!PiecesFitTray(pieces)) {
        problems.push_back("pieces do not fit the tray");
    }
    // The limit is the one Difficulty uses, so `nodes` can be stored as the difficulty without a
    // second search. A limit of 2 would be enough to tell one solution from several, but could end
    // the search earlier and change that number.
    const SolveReport solved = Solve(Puzzle::Of(level, file.Rotations()), kDifficultyLimit);
    if (solved.count == 0) {
        problems.push_back("no solution");
    } else if (solved.count > 1) {
        problems.push_back("more than one solution");
    }
    if (report) {
        report->pieces = count;
        report->locks = level.LockCount();
        report->solutions = solved.count;
        report->difficulty = solved.nodes;
        report->seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    return problems;
}

namespace {

// The views point into `text`, which must outlive them. Text with or without a final line end
// gives the same lines, but the latter sets `clean` to false. An empty line is kept as an empty
// view, so line numbers stay right.
std::vector<std::string_view> SplitLines(std::string_view text, bool* clean) {
    std::vector<std::string_view> lines;
    *clean = text.empty() || text.back() == '\n';
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) {
            end = text.size();
        }
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

} // namespace

void CheckOrder(const LevelFile& file, const std::vector<LevelReport>& levels,
                std::vector<FileProblem>& problems) {
    if (levels.empty()) {
        return;
    }
    int lowest = levels.front().pieces;
    int highest = levels.front().pieces;
    for (const LevelReport& level : levels) {
        lowest = std::min(lowest, level.pieces);
        highest = std::max(highest, level.pieces);
    }
    if (levels.front().pieces != file.minPieces || lowest != file.minPieces) {
        problems.push_back({1, "the file does not start at the low end of its piece range"});
    }
    if (levels.back().pieces != file.maxPieces || highest != file.maxPieces) {
        problems.push_back({static_cast<int>(levels.size()),
                            "the file does not end at the top of its piece range"});
    }
    double firstPieces = 0;
    std::vector<double> lastBlockPieces;
    double lastDifficulty = 0;
    for (std::size_t begin = 0; begin < levels.size(); begin += kBlockSize) {
        const std::size_t end = std::min(levels.size(), begin + kBlockSize);
        double pieces = 0;
        double difficulty = 0;
        for (std::size_t i = begin; i < end; ++i) {
            pieces += levels[i].pieces;
            difficulty += static_cast<double>(levels[i].difficulty);
        }
        // The last block may be short: 25 levels give blocks of 10, 10 and 5, so the sum is
        // divided by the block's own length.
        pieces /= static_cast<double>(end - begin);
        difficulty /= static_cast<double>(end - begin);
        const int line = static_cast<int>(begin) + 1;
        // Piece averages may dip from block to block as long as they stay between the first and
        // the last: 5.0, 6.2, 5.8, 6.5 passes. Difficulty is held to a stricter rule below,
        // against the block just before.
        if (begin == 0) {
            firstPieces = pieces;
        } else if (pieces < firstPieces) {
            problems.push_back({line, "block of levels " + std::to_string(line) +
                                          ".. has fewer pieces on average than the first block"});
        }
        lastBlockPieces.push_back(pieces);
        if (difficulty < lastDifficulty) {
            problems.push_back({line, "block of levels " + std::to_string(line) +
                                          ".. is easier on average than the block before"});
        }
        lastDifficulty = difficulty;
    }
    for (std::size_t b = 0; b + 1 < lastBlockPieces.size(); ++b) {
        if (lastBlockPieces[b] > lastBlockPieces.back()) {
            problems.push_back({static_cast<int>(b) * kBlockSize + 1,
                                "block of levels " + std::to_string(b * kBlockSize + 1) +
                                    ".. has more pieces on average than the last block"});
        }
    }
}

FileReport CheckFile(const LevelFile& file, std::string_view text, int jobs) {
    FileReport report;
    bool clean = true;
    const std::vector<std::string_view> lines = SplitLines(text, &clean);
    if (!clean) {
        report.problems.push_back({0, "the last line has no line end"});
    }
    if (static_cast<int>(lines.size()) != file.levelCount) {
        report.problems.push_back({0, std::to_string(lines.size()) + " lines, expected " +
                                          std::to_string(file.levelCount)});
    }
    std::vector<std::vector<std::string>> problems(lines.size());
    // Both lists get their full size before the threads start, so each thread writes only to the
    // slots of the indices it took from `next` and needs no lock.
    report.levels.assign(lines.size(), {});
    std::atomic<std::size_t> next{0};
    const auto work = [&] {
        for (std::size_t i = next++; i < lines.size(); i = next++) {
            std::string error;
            const std::optional<Level> level = Level::FromLine(lines[i], &error);
            if (!level) {
                problems[i].push_back(error);
                continue;
            }
            // The repeat check below compares text, so the same level written in two ways would
            // not count as a repeat; the exact text of ToLine is therefore required.
            if (level->ToLine() != lines[i]) {
                problems[i].push_back("not written in the plain form (no spaces, signs or zeros)");
            }
            std::vector<std::string> found = CheckLevel(*level, file, &report.levels[i]);
            problems[i].insert(problems[i].end(), found.begin(), found.end());
        }
    };
    std::vector<std::thread> threads;
    // Starts at 1 because the calling thread works too: 4 jobs start 3 threads, and 0 or fewer
    // start none.
    for (int t = 1; t < std::max(1, jobs); ++t) {
        threads.emplace_back(work);
    }
    work();
    for (std::thread& thread : threads) {
        thread.join();
    }
    std::set<std::string_view> seen;
    int lockedLevels = 0;
    // Merged in line order after the join, so the output does not depend on which thread finished
    // first.
    for (std::size_t i = 0; i < lines.size(); ++i) {
        for (const std::string& message : problems[i]) {
            report.problems.push_back({static_cast<int>(i) + 1, message});
        }
        if (!seen.insert(lines[i]).second) {
            report.problems.push_back({static_cast<int>(i) + 1, "repeats an earlier line"});
        }
        lockedLevels += report.levels[i].locks > 0 ? 1 : 0;
    }
    if (file.AllowsLocks() && lockedLevels == 0 && !lines.empty()) {
        report.problems.push_back({0, "no level uses lock cells"});
    }
    CheckOrder(file, report.levels, report.problems);
    return report;
}

} // namespace hex::levels
