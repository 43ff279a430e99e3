#include "levels/TileCount.h"

#include "LevelFixtures.h"
#include "levels/LevelMaker.h"
#include "levels/Random.h"

#include <gtest/gtest.h>
#include <ostream>

namespace hex::levels {
namespace {

using test::LevelOf;

TEST(NeighbourMask, MatchesTheGridsNeighboursForEveryCell) {
    for (int i = 0; i < grid::kCellCount; ++i) {
        CellMask expected = 0;
        for (const grid::Cell n : grid::Neighbours(grid::CellAt(i))) {
            expected |= MaskOf(n);
        }
        EXPECT_EQ(NeighbourMask(CellMask{1} << i), expected) << "cell " << i;
    }
    // Cells of the mask itself are never its neighbours.
    const CellMask pair = MaskOf({4, 3}) | MaskOf({4, 4});
    EXPECT_EQ(NeighbourMask(pair) & pair, 0u);
}

TEST(ShapeOf, AnEmptyMaskIsTheEmptyShape) {
    // A level of lock cells only has no pieces to take a shape from.
    Level locksOnly;
    locksOnly.values[10] = kLock;
    EXPECT_TRUE(ShapeOf(locksOnly.PlayableMask(), true).empty());
    EXPECT_TRUE(ShapeOf(0, false).empty());
}

struct CountCase {
    const char* name;
    Level level;
    bool rotations;
    std::uint64_t solutions;
};

void PrintTo(const CountCase& c, std::ostream* os) { *os << c.name; }

class TileCountKnown : public testing::TestWithParam<CountCase> {};

TEST_P(TileCountKnown, AgreesWithTheDancingLinks) {
    const Puzzle puzzle = Puzzle::Of(GetParam().level, GetParam().rotations);
    TileCount counter(puzzle);
    std::vector<Tiling> tilings;
    EXPECT_EQ(counter.Count(100, 100, &tilings), GetParam().solutions);
    EXPECT_EQ(Solve(puzzle, 100).count, GetParam().solutions);
    ASSERT_EQ(tilings.size(), GetParam().solutions);
    for (const Tiling& tiling : tilings) {
        CellMask covered = 0;
        for (std::size_t p = 0; p < tiling.size(); ++p) {
            EXPECT_EQ(covered & tiling[p], 0u);
            EXPECT_EQ(ShapeOf(tiling[p], GetParam().rotations),
                      ShapeOf(puzzle.pieces[p], GetParam().rotations));
            covered |= tiling[p];
        }
        EXPECT_EQ(covered, puzzle.cells);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Boards, TileCountKnown,
    testing::Values(
        CountCase{"Swap", LevelOf({{1, 1, 1}, {1, 2, 1}, {1, 3, 2}, {1, 4, 2}}), false, 2},
        CountCase{"Strip",
                  LevelOf({{1, 1, 1}, {1, 2, 2}, {1, 3, 2}, {1, 4, 3}, {1, 5, 3}, {1, 6, 3}}),
                  false, 6},
        // A slanted pair next to an upright one: only turned does the pair fit the column.
        CountCase{"Turned", LevelOf({{1, 1, 1}, {2, 1, 1}, {1, 2, 2}, {1, 3, 2}}), false, 1},
        CountCase{"TurnedBoth", LevelOf({{1, 1, 1}, {2, 1, 1}, {1, 2, 2}, {1, 3, 2}}), true, 2},
        // A lock cell splits the column: the single cell and the line have one place each.
        CountCase{"Lock", LevelOf({{1, 1, 1}, {1, 2, 0}, {1, 3, 2}, {1, 4, 2}, {1, 5, 2}}), false,
                  1}),
    [](const testing::TestParamInfo<CountCase>& param) { return std::string(param.param.name); });

TEST(TileCount, CountsWhatTheDancingLinksCountOnGeneratedBoards) {
    for (const bool rotations : {false, true}) {
        for (int pieces = 3; pieces <= 6; ++pieces) {
            MakeRules rules;
            rules.pieces = pieces;
            rules.rotations = rotations;
            rules.restarts = 1;
            const MadeLevel made = MakeLevel(rules, MixSeed(5, static_cast<std::uint64_t>(pieces)));
            if (made.solutions == 0) {
                continue;
            }
            // Both ways: as made, and with the first piece merged into a neighbour, which
            // mostly leaves several solutions.
            Puzzle puzzle = Puzzle::Of(made.level, rotations);
            EXPECT_EQ(TileCount(puzzle).Count(1000), Solve(puzzle, 1000).count)
                << made.level.ToLine();
            for (std::size_t q = 1; q < puzzle.pieces.size(); ++q) {
                if (NeighbourMask(puzzle.pieces[0]) & puzzle.pieces[q]) {
                    puzzle.pieces[q] |= puzzle.pieces[0];
                    puzzle.pieces.erase(puzzle.pieces.begin());
                    break;
                }
            }
            EXPECT_EQ(TileCount(puzzle).Count(1000), Solve(puzzle, 1000).count)
                << made.level.ToLine() << " merged";
        }
    }
}

TEST(TileCount, CountsThousandsOfSolutionsWithTheStatesItRemembers) {
    // Twelve turned pieces on 47 cells: the counts below repeated states are looked up, not
    // searched again, and must add up to the dancing links' count all the same.
    const Puzzle puzzle =
        Puzzle::Of(*Level::FromLine("7;5;5;6;6;6,7;7;5;0;12;6,7;0;9;9;0;12,10;0;11;9;9;12,10;10;10;"
                                    "11;11;0,2;10;8;8;11;3,2;2;0;8;8;3,0;1;1;4;3;3,1;1;1;4;4;4"),
                   true);
    TileCount counter(puzzle);
    EXPECT_EQ(counter.Count(1'000'000), 1012u);
    EXPECT_EQ(counter.Count(500), 500u);
    std::vector<Tiling> tilings;
    EXPECT_EQ(counter.Count(1'000'000, 3, &tilings), 1012u);
    ASSERT_EQ(tilings.size(), 3u);
    EXPECT_NE(tilings[0], tilings[1]);
    EXPECT_NE(tilings[1], tilings[2]);
}

TEST(TileCount, StopsAtTheLimitAndRejectsCellCountsThatDisagree) {
    const Puzzle strip = Puzzle::Of(
        LevelOf({{1, 1, 1}, {1, 2, 2}, {1, 3, 2}, {1, 4, 3}, {1, 5, 3}, {1, 6, 3}}), false);
    EXPECT_EQ(TileCount(strip).Count(2), 2u);
    Puzzle shorter = strip;
    shorter.pieces.pop_back();
    EXPECT_EQ(TileCount(shorter).Count(10), 0u);
}

} // namespace
} // namespace hex::levels
