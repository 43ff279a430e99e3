#include "core/grid/HexCell.h"

#include "support/CaseName.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <ostream>

namespace hex::grid {
namespace {

TEST(HexCell, AxialRoundTripsEveryBoardCell) {
    for (int i = 0; i < kCellCount; ++i) {
        const Cell cell = CellAt(i);
        EXPECT_EQ(ToCell(ToAxial(cell)), cell);
        EXPECT_EQ(CellIndex(cell), i);
    }
}

struct NeighbourCase {
    Cell cell;
    std::array<Cell, 6> expected;
};

void PrintTo(const NeighbourCase& c, std::ostream* os) {
    *os << "column " << c.cell.column << " row " << c.cell.row;
}

class HexCellNeighbours : public ::testing::TestWithParam<NeighbourCase> {};

TEST_P(HexCellNeighbours, FollowTheStagger) {
    std::array<Cell, 6> found = Neighbours(GetParam().cell);
    std::array<Cell, 6> expected = GetParam().expected;
    std::sort(found.begin(), found.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(found, expected);
    for (const Cell n : expected) {
        EXPECT_TRUE(AreNeighbours(GetParam().cell, n));
        EXPECT_TRUE(AreNeighbours(n, GetParam().cell));
    }
}

// Odd columns sit half a row higher, so an even column's side neighbours are its own row and
// the row below, an odd column's its own row and the row above.
INSTANTIATE_TEST_SUITE_P(
    Cells, HexCellNeighbours,
    ::testing::Values(NeighbourCase{{2, 1}, {{{2, 0}, {2, 2}, {1, 1}, {1, 2}, {3, 1}, {3, 2}}}},
                      NeighbourCase{{3, 2}, {{{3, 1}, {3, 3}, {2, 1}, {2, 2}, {4, 1}, {4, 2}}}},
                      NeighbourCase{{1, 1}, {{{1, 0}, {1, 2}, {0, 0}, {0, 1}, {2, 0}, {2, 1}}}}),
    hex::testing::CaseName());

TEST(HexCell, FarCellsAreNoNeighbours) {
    EXPECT_FALSE(AreNeighbours({2, 1}, {3, 3}));
    EXPECT_FALSE(AreNeighbours({3, 2}, {4, 3}));
    EXPECT_FALSE(AreNeighbours({3, 2}, {3, 2}));
}

TEST(HexCell, TranslationByAnOddColumnCountShiftsTheRows) {
    // (1,1) and (2,1) touch; moved one column right they become (2,1) and (3,2).
    EXPECT_EQ(Translate({1, 1}, {1, 1}, {2, 1}), (Cell{2, 1}));
    EXPECT_EQ(Translate({2, 1}, {1, 1}, {2, 1}), (Cell{3, 2}));
    // By an even number of columns the rows stay.
    EXPECT_EQ(Translate({2, 1}, {1, 1}, {3, 1}), (Cell{4, 1}));
    for (int i = 0; i < kCellCount; ++i) {
        for (const Cell n : Neighbours(CellAt(i))) {
            EXPECT_TRUE(
                AreNeighbours(Translate(CellAt(i), {4, 3}, {7, 2}), Translate(n, {4, 3}, {7, 2})));
        }
    }
}

TEST(HexCell, RotationTurnsCounterClockwiseAndKeepsNeighbours) {
    // Below the centre, one turn counter-clockwise on screen gives the lower right neighbour.
    EXPECT_EQ(Rotate({5, 4}, {5, 3}, 1), (Cell{6, 3}));
    EXPECT_EQ(Rotate({5, 4}, {5, 3}, 3), (Cell{5, 2}));
    EXPECT_EQ(Rotate({5, 4}, {5, 3}, -1), Rotate({5, 4}, {5, 3}, 5));
    for (int i = 0; i < kCellCount; ++i) {
        const Cell cell = CellAt(i);
        EXPECT_EQ(Rotate(cell, {4, 4}, 6), cell);
        for (const Cell n : Neighbours(cell)) {
            EXPECT_TRUE(AreNeighbours(Rotate(cell, {4, 4}, 2), Rotate(n, {4, 4}, 2)));
        }
    }
}

} // namespace
} // namespace hex::grid
