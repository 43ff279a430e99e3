#include "levels/Solver.h"

#include "LevelFixtures.h"

#include <bit>
#include <gtest/gtest.h>

namespace hex::levels {
namespace {

using test::LevelOf;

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

TEST(Solver, StopsAtTheLimitWithTheTilingsFoundSoFar) {
    const Level level = LevelOf({{1, 1, 1}, {1, 2, 2}, {1, 3, 2}, {1, 4, 3}, {1, 5, 3}, {1, 6, 3}});
    const SolveReport report = Solve(Puzzle::Of(level, false), 2, 5);
    EXPECT_EQ(report.count, 2u);
    EXPECT_FALSE(report.complete);
    ASSERT_EQ(report.tilings.size(), 2u);
    EXPECT_NE(report.tilings[0], report.tilings[1]);
}

} // namespace
} // namespace hex::levels
