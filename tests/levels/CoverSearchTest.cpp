// The solver's search against the textbook dancing links: the same count and the same number
// of placements tried on every level, so the difficulty of a level, and with it the order of
// the generated files, does not depend on how the search is done.
#include "ReferenceDlx.h"
#include "levels/LevelFiles.h"
#include "levels/Solver.h"

#include <fstream>
#include <gtest/gtest.h>
#include <limits>
#include <ostream>

namespace hex::levels {
namespace {

constexpr std::uint64_t kAll = std::numeric_limits<std::uint64_t>::max();

std::vector<std::string> LinesOfFile(const std::string& name) {
    std::vector<std::string> lines;
    std::ifstream in(std::string(HEX_DEFAULT_ASSETS_DIR) + "/Level/" + name + ".txt");
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

void ExpectTheDancingLinksWork(const Puzzle& puzzle, const std::string& what) {
    test::ReferenceDlx reference = test::ReferenceOf(puzzle);
    const std::uint64_t count = reference.CountAll();
    const SolveReport report = Solve(puzzle, kAll);
    EXPECT_EQ(report.count, count) << what;
    EXPECT_EQ(report.nodes, reference.Nodes()) << what;
    EXPECT_TRUE(report.complete) << what;
}

TEST(CoverSearch, TriesWhatTheDancingLinksTryOnShippedLevels) {
    for (const LevelFile& file : LevelFiles()) {
        const std::vector<std::string> lines = LinesOfFile(file.name);
        ASSERT_FALSE(lines.empty()) << file.name;
        for (std::size_t i = 0; i < lines.size(); i += 9) {
            const std::optional<Level> level = Level::FromLine(lines[i]);
            ASSERT_TRUE(level) << file.name << ':' << i + 1;
            const std::string what = file.name + ":" + std::to_string(i + 1);
            ExpectTheDancingLinksWork(Puzzle::Of(*level, file.Rotations()), what);
            // Small levels of the other family have several solutions, or none.
            if (level->PieceCount() <= 6) {
                ExpectTheDancingLinksWork(Puzzle::Of(*level, !file.Rotations()), what + " other");
            }
        }
    }
}

struct KnownFigures {
    const char* file;
    int line;
    bool rotations;
    std::uint64_t solutions; // up to kDifficultyLimit
    std::uint64_t difficulty;
};

void PrintTo(const KnownFigures& k, std::ostream* os) {
    *os << k.file << ':' << k.line << (k.rotations ? " turned" : "");
}

class DifficultyFigures : public testing::TestWithParam<KnownFigures> {};

// Figures the dancing links gave these levels; the generator ordered the files by them.
TEST_P(DifficultyFigures, StayWhatTheDancingLinksGave) {
    const KnownFigures& known = GetParam();
    const std::vector<std::string> lines = LinesOfFile(known.file);
    ASSERT_GE(lines.size(), static_cast<std::size_t>(known.line));
    const Puzzle puzzle = Puzzle::Of(*Level::FromLine(lines[known.line - 1]), known.rotations);
    const SolveReport report = Solve(puzzle, kDifficultyLimit);
    EXPECT_EQ(report.count, known.solutions);
    EXPECT_EQ(report.nodes, known.difficulty);
    EXPECT_EQ(Difficulty(puzzle), known.difficulty);
}

INSTANTIATE_TEST_SUITE_P(Levels, DifficultyFigures,
                         testing::Values(KnownFigures{"1_3_5", 1, false, 1, 3},
                                         KnownFigures{"9_6_10", 60, false, 1, 58},
                                         KnownFigures{"25_6_12", 100, false, 1, 406},
                                         KnownFigures{"r_1_3_5", 5, true, 1, 4},
                                         KnownFigures{"r_5_6_7", 30, true, 1, 103},
                                         KnownFigures{"r_9_6_10", 51, true, 1, 3500},
                                         KnownFigures{"r_21_10_11", 91, true, 1, 8368},
                                         KnownFigures{"r_25_6_12", 91, true, 1, 8315},
                                         // Turned, a normal level has many solutions: the
                                         // search stops at the limit.
                                         KnownFigures{"5_6_7", 20, true, 1, 89},
                                         KnownFigures{"25_6_12", 100, true, 48, 3302}));

} // namespace
} // namespace hex::levels
