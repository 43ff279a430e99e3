/*
 * Checks how pieces are measured and laid out in the tray. MeasurePiece turns grid cells into a
 * width and height; PlanTray places such sizes in one row or in columns of two, and TrayFits tells
 * whether they have room. The expected positions fit a tray 700 wide.
 */
#include "core/grid/TrayPlan.h"

#include "support/CaseName.h"

#include <gtest/gtest.h>
#include <ostream>
#include <vector>

namespace hex::grid {
namespace {

struct SizeCase {
    std::vector<Cell> cells;
    PieceSize size;
};

// Found by GoogleTest through the type's namespace; shows the size alone, so the two 50x50 cases
// print alike.
void PrintTo(const SizeCase& c, std::ostream* os) {
    *os << c.size.width << "x" << c.size.height;
}

class PieceSizes : public ::testing::TestWithParam<SizeCase> {};

TEST_P(PieceSizes, FollowTheStagger) {
    EXPECT_EQ(MeasurePiece(GetParam().cells), GetParam().size);
}

// A cell is 50 by 50, a further column adds 40 to the width, and even columns sit 30 lower. So
// {2,1},{3,2} spans 30 to 100, a height of 70.
INSTANTIATE_TEST_SUITE_P(
    Pieces, PieceSizes,
    ::testing::Values(SizeCase{{{3, 2}}, {50, 50}}, SizeCase{{{4, 2}}, {50, 50}},
                      SizeCase{{{1, 1}, {1, 2}}, {50, 100}},
                      // Top row reaches the higher odd column, bottom row the lower even one.
                      SizeCase{{{1, 1}, {2, 1}}, {90, 80}},
                      // Top row only in the lower even column, bottom row only in the odd one.
                      SizeCase{{{2, 1}, {3, 2}}, {90, 70}},
                      SizeCase{{{2, 2}, {2, 3}, {3, 3}, {4, 3}}, {130, 100}},
                      SizeCase{{{5, 1}, {5, 2}, {5, 3}, {5, 4}, {5, 5}, {5, 6}, {6, 6}},
                               {90, 330}}),
    hex::testing::CaseName());

void ExpectSpot(const TraySpot& spot, int piece, float x, float y) {
    EXPECT_EQ(spot.piece, piece);
    EXPECT_FLOAT_EQ(spot.x, x);
    EXPECT_FLOAT_EQ(spot.y, y);
}

TEST(TrayPlan, OneRowSpreadsThePieces) {
    const std::vector<PieceSize> sizes{{130, 100}, {90, 50}, {170, 150}};
    const TrayPlan plan = PlanTray(sizes);
    EXPECT_TRUE(plan.oneRow);
    EXPECT_EQ(plan.gap, 155);
    ASSERT_EQ(plan.spots.size(), 3u);
    ExpectSpot(plan.spots[0], 0, 71.5f, -147);
    ExpectSpot(plan.spots[1], 1, 334.5f, -144.5f);
    ExpectSpot(plan.spots[2], 2, 623.5f, -149.5f);
    EXPECT_TRUE(TrayFits(sizes));
}

// Only the upper widths count, and the sides get a gap too: (700 - 250 - 170) / 3, cut to 93.
// Spots list the upper pieces first, then the lower ones.
TEST(TrayPlan, PairsAWiderPieceOverANarrowerOne) {
    const std::vector<PieceSize> sizes{{250, 150}, {210, 100}, {170, 150}, {130, 100}};
    const TrayPlan plan = PlanTray(sizes);
    EXPECT_FALSE(plan.oneRow);
    EXPECT_EQ(plan.gap, 93);
    ASSERT_EQ(plan.spots.size(), 4u);
    ExpectSpot(plan.spots[0], 0, 230.5f, -74.5f);
    ExpectSpot(plan.spots[1], 2, 529.5f, -74.5f);
    ExpectSpot(plan.spots[2], 1, 208.5f, -227);
    ExpectSpot(plan.spots[3], 3, 507.5f, -227);
    EXPECT_TRUE(TrayFits(sizes));
}

TEST(TrayPlan, APieceTooTallToPairStandsAlone) {
    const std::vector<PieceSize> sizes{{250, 150}, {210, 100}, {170, 150}, {130, 100}, {90, 200}};
    const TrayPlan plan = PlanTray(sizes);
    EXPECT_EQ(plan.gap, 47);
    ASSERT_EQ(plan.singles, std::vector<int>{4});
    ExpectSpot(plan.spots.back(), 4, 610.5f, -152);
    EXPECT_EQ(plan.pairs.size(), 2u);
    EXPECT_EQ(plan.lastSlack, 30);
}

TEST(TrayPlan, OverflowAndTallPiecesDoNotFit) {
    // Too tall to pair, four pieces of 210 stand alone and overflow; shorter ones pair up.
    EXPECT_FALSE(TrayFits(std::vector<PieceSize>{{210, 200}, {210, 200}, {210, 200}, {210, 200}}));
    EXPECT_TRUE(TrayFits(std::vector<PieceSize>{{210, 150}, {210, 150}, {210, 150}, {210, 150}}));
    EXPECT_FALSE(TrayFits(std::vector<PieceSize>{{50, 330}, {50, 50}}));
    // One small piece is refused as well, so room alone does not decide.
    EXPECT_FALSE(TrayFits(std::vector<PieceSize>{{50, 50}}));
}

} // namespace
} // namespace hex::grid
