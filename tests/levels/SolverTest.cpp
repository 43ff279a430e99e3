#include "levels/Solver.h"

#include "LevelFixtures.h"
#include "levels/ExactCover.h"

#include <bit>
#include <gtest/gtest.h>

namespace hex::levels {
namespace {

using test::LevelOf;

TEST(ExactCover, FindsTheOneCoverOfAClassicProblem) {
    // Items a..g; the only cover is {a d f}, {b g}, {c e}.
    ExactCover cover(7);
    const std::vector<std::vector<int>> options{{2, 4},    {0, 3, 6}, {1, 2, 5},
                                                {0, 3, 5}, {1, 6},    {3, 4, 6}};
    for (const auto& option : options) {
        cover.AddOption(option);
    }
    std::vector<int> chosen;
    const ExactCover::Stats stats = cover.Search(
        10, [&](std::span<const int> picked) { chosen.assign(picked.begin(), picked.end()); });
    EXPECT_EQ(stats.solutions, 1u);
    EXPECT_TRUE(stats.complete);
    std::sort(chosen.begin(), chosen.end());
    EXPECT_EQ(chosen, (std::vector<int>{0, 3, 4}));
}

TEST(ExactCover, StopsAtTheLimit) {
    // Two items, each option covers both: three identical covers.
    ExactCover cover(2);
    for (int i = 0; i < 3; ++i) {
        cover.AddOption(std::vector<int>{0, 1});
    }
    const ExactCover::Stats stats = cover.Search(2);
    EXPECT_EQ(stats.solutions, 2u);
    EXPECT_FALSE(stats.complete);
}

TEST(Solver, TwoEqualPiecesSwapPlaces) {
    // One column of four cells, two upright pairs: either pair can go on top.
    const Level level = LevelOf({{1, 1, 1}, {1, 2, 1}, {1, 3, 2}, {1, 4, 2}});
    const SolveReport report = Solve(Puzzle::Of(level, false), 10, 10);
    EXPECT_EQ(report.count, 2u);
    EXPECT_TRUE(report.complete);
    ASSERT_EQ(report.tilings.size(), 2u);
    EXPECT_EQ(report.tilings[0][0], report.tilings[1][1]);
}

TEST(Solver, ASlantedPairFitsAnUprightHoleOnlyWhenTurned) {
    Puzzle puzzle;
    puzzle.cells = MaskOf({1, 1}) | MaskOf({1, 2});
    puzzle.pieces = {MaskOf({1, 1}) | MaskOf({2, 1})};
    EXPECT_EQ(Solve(puzzle, 10).count, 0u);
    puzzle.rotations = true;
    const SolveReport turned = Solve(puzzle, 10, 1);
    EXPECT_EQ(turned.count, 1u);
    ASSERT_EQ(turned.tilings.size(), 1u);
    EXPECT_EQ(turned.tilings[0][0], puzzle.cells);
}

TEST(Solver, PlacementsOfAPairCoverEveryEdgeOfTheGrid) {
    CellMask all = 0;
    for (int i = 0; i < grid::kCellCount; ++i) {
        all |= CellMask{1} << i;
    }
    const CellMask upright = MaskOf({3, 3}) | MaskOf({3, 4});
    // 9 columns x 5 upright edges; 8 column pairs x 11 edges between them.
    EXPECT_EQ(Placements(upright, all, false).size(), 45u);
    EXPECT_EQ(Placements(upright, all, true).size(), 45u + 88u);
    // A single cell has one placement per cell, however often it turns.
    EXPECT_EQ(Placements(MaskOf({2, 2}), all, true).size(), 54u);
}

TEST(Solver, CellCountsThatDisagreeHaveNoSolution) {
    Puzzle puzzle;
    puzzle.cells = MaskOf({1, 1}) | MaskOf({1, 2}) | MaskOf({1, 3});
    puzzle.pieces = {MaskOf({1, 1}) | MaskOf({1, 2})};
    EXPECT_EQ(Solve(puzzle, 10).count, 0u);
}

TEST(Solver, PiecesInAStripTakeEveryOrder) {
    // Pieces of 1, 2 and 3 cells fill a column in any of 3! orders.
    const Level level = LevelOf({{1, 1, 1}, {1, 2, 2}, {1, 3, 2}, {1, 4, 3}, {1, 5, 3}, {1, 6, 3}});
    const SolveReport report = Solve(Puzzle::Of(level, false), 100);
    EXPECT_EQ(report.count, 6u);
    EXPECT_TRUE(report.complete);
    EXPECT_EQ(Difficulty(Puzzle::Of(level, false)), report.nodes);
}

} // namespace
} // namespace hex::levels
