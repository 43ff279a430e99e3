/*
 * Opens a game screen on a hand-written level line and compares each piece with a table of
 * expected ids, sizes and tray positions. Each TrayCase supplies one line and its expected spots;
 * the test runs once per case. Pieces() must return the pieces in tray order, because piece i is
 * compared with spot i. Each piece also leads to its placeholder, which is checked for position,
 * depth and components.
 */
#include "flows/GameScreenFixture.h"
#include "platform/engine/scene/GameObject.h"

namespace hex::flows {
namespace {

struct Spot {
    int id;
    int width;
    int height;
    float x;
    float y;
};

struct TrayCase {
    const char* name;
    std::string line;
    // Index is tray place, not id: the second case expects ids 1, 5, 4, 2, 3.
    std::vector<Spot> trayOrder;
};

// GoogleTest finds this by argument-dependent lookup and prints the name instead of the struct's
// raw bytes.
void PrintTo(const TrayCase& c, std::ostream* os) { *os << c.name; }

class TrayLayout : public GameScreenTest, public ::testing::WithParamInterface<TrayCase> {};

// Piece sizes from their cells and tray places from the layout rules, worked out by hand.
TEST_P(TrayLayout, Flow_PiecesStandWhereTheLayoutPutsThem) {
    Open(Define::GameMode::normal, 1, 1, GetParam().line);
    const std::vector<core::UIBlockContainer*> pieces = Pieces();
    // Fatal on a mismatch, because the loop indexes trayOrder by piece number.
    ASSERT_EQ(pieces.size(), GetParam().trayOrder.size());
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        const Spot& spot = GetParam().trayOrder[i];
        SCOPED_TRACE("tray place " + std::to_string(i));
        EXPECT_EQ(pieces[i]->id, spot.id);
        EXPECT_EQ(pieces[i]->containerWidth, spot.width);
        EXPECT_EQ(pieces[i]->containerHeight, spot.height);
        const Vector2 at = pieces[i]->GetGameObject().Rect().anchoredPosition;
        EXPECT_FLOAT_EQ(at.x, spot.x);
        EXPECT_FLOAT_EQ(at.y, spot.y);
        // The dark placeholder stands at the same place, behind all pieces.
        engine::GameObject* placeholder = pieces[i]->mCloneBg.Get();
        ASSERT_TRUE(placeholder);
        EXPECT_EQ(placeholder->Rect().anchoredPosition, at);
        // Depth is sibling order: with three pieces, their placeholders must take indices 0 to 2.
        EXPECT_LT(placeholder->GetTransform().GetSiblingIndex(), static_cast<int>(pieces.size()));
        EXPECT_FALSE(placeholder->GetComponent<core::UIBlockContainer>());
    }
}

// In these cases a piece is 40 * columns + 10 wide and 50 * rows high. Piece 3 of the second case
// covers two columns and four rows, hence 90 by 200.
INSTANTIATE_TEST_SUITE_P(
    Cases, TrayLayout,
    ::testing::Values(
        // W = 310: one row, gap (700 - 310) / 2 = 195.
        TrayCase{"OneRow",
                 Line({"1;1;-1;-1;-1;-1", "1;-1;-1;-1;-1;-1", "1;-1;-1;-1;-1;-1",
                       "-1;-1;-1;-1;-1;-1", "-1;2;2;-1;-1;-1", "-1;-1;-1;-1;-1;-1",
                       "3;3;3;-1;-1;-1", "3;-1;-1;-1;-1;-1", "3;-1;-1;-1;-1;-1"}),
                 {{1, 130, 100, 71.5f, -147},
                  {2, 50, 100, 352.5f, -147},
                  {3, 130, 150, 641.5f, -149.5f}}},
        // W = 730: 1 over 4 and 5 over 2 (slack 80 and 30), 3 alone; gap 270 / 4 = 67.
        TrayCase{"PairsAndASingle",
                 Line({"1;1;4;4;-1;-1", "1;-1;4;-1;-1;-1", "1;-1;4;-1;-1;-1", "1;-1;4;-1;-1;-1",
                       "2;2;2;5;5;-1", "2;-1;-1;5;-1;-1", "2;-1;-1;5;-1;-1", "3;3;3;5;-1;-1",
                       "3;3;3;3;-1;-1"}),
                 {{1, 170, 100, 160.5f, -47},
                  {5, 170, 100, 397.5f, -47},
                  {4, 170, 100, 160.5f, -227},
                  {2, 130, 150, 375.5f, -204.5f},
                  {3, 90, 200, 590.5f, -152}}}),
    [](const ::testing::TestParamInfo<TrayCase>& param) { return param.param.name; });

} // namespace
} // namespace hex::flows
