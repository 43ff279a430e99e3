/*
 * Checks the geometry of pieces and board with cases whose expected numbers are written out by
 * hand. Pieces are made by UIBlockContainer::Creat from real board cells under a tray object, and
 * need both templates registered on the engine first. The horizontal centring is asked of a
 * complete game screen, while the falling direction is a static function that needs no host.
 */
#include "core/GameLayouts.h"
#include "core/UIBlock.h"
#include "core/UIBlockBoardControl.h"
#include "core/UIBlockContainer.h"
#include "core/UIGame.h"
#include "data/Singleton.h"
#include "platform/engine/physics/Collider2D.h"
#include "support/CaseName.h"
#include "support/TestHost.h"
#include "platform/engine/scene/Scene.h"
#include "platform/engine/scene/GameObject.h"

#include <gtest/gtest.h>
#include <ostream>
#include <memory>
#include <vector>

namespace hex::core {
namespace {

using engine::Vector2;

struct Cell {
    int column;
    int row;
};

// The name becomes part of the test's name, so it may hold only letters, digits and underscores.
// Cells and positions are matched by index, so the two lists must have the same length and order.
struct PieceCase {
    const char* name;
    std::vector<Cell> cells; // board cells in board order
    int width;
    int height;
    std::vector<Vector2> positions; // of the piece cells, in the same order
};

// Pieces built from board cells by Creat, on the game screen's own templates.
void PrintTo(const PieceCase& c, std::ostream* os) { *os << c.name; }

class PieceShape : public ::testing::TestWithParam<PieceCase> {
protected:
    PieceShape() {
        host = std::make_unique<testing::TestHost>();
        // The templates belong to this host's engine, so each new host needs them registered again
        // before a piece is made.
        RegisterUIBlockTemplate(host->GetEngine());
        RegisterUIBlockContainerTemplate(host->GetEngine());
    }
    std::unique_ptr<testing::TestHost> host;
};

TEST_P(PieceShape, Piece_SizeAndCellPositions) {
    engine::Scene& scene = host->GetScene();
    engine::GameObject& tray = scene.CreateGameObject("Tray");
    std::vector<UIBlock*> board;
    for (const Cell& c : GetParam().cells) {
        engine::GameObject& object = scene.CreateGameObject("Board", &tray.GetTransform());
        BuildBlockCell(object);
        UIBlock* cell = object.GetComponent<UIBlock>();
        // The id 4 is what the finished piece's cells must carry over; column and row decide where
        // they end up.
        cell->SetBlockState(Define::BlockType::board, 4, c.column, c.row);
        board.push_back(cell);
    }
    UIBlockContainer* piece = UIBlockContainer::Creat(tray.GetTransform(), board);
    ASSERT_TRUE(piece);
    EXPECT_EQ(piece->containerWidth, GetParam().width);
    EXPECT_EQ(piece->containerHeight, GetParam().height);
    EXPECT_EQ(piece->GetGameObject().Rect().Size(),
              Vector2(static_cast<float>(GetParam().width), static_cast<float>(GetParam().height)));
    // This stops the test on a mismatch, because the loop below indexes positions by the piece's
    // own cell count.
    ASSERT_EQ(piece->uiBlocksList.size(), GetParam().positions.size());
    for (std::size_t i = 0; i < piece->uiBlocksList.size(); ++i) {
        const UIBlock& cell = *piece->uiBlocksList[i];
        const Vector2 at = cell.GetGameObject().Rect().anchoredPosition;
        EXPECT_NEAR(at.x, GetParam().positions[i].x, 1e-4f) << "cell " << i;
        EXPECT_NEAR(at.y, GetParam().positions[i].y, 1e-4f) << "cell " << i;
        // Although made from board cells, the piece's cells are of the container type and filled,
        // have a collider radius of 0, stand at half scale and point back to their piece.
        EXPECT_EQ(cell.mType, Define::BlockType::container);
        EXPECT_EQ(cell.id, 4);
        EXPECT_EQ(cell.mState, Define::BlockState::isFilled);
        EXPECT_EQ(cell.GetGameObject().GetComponent<engine::CircleCollider2D>()->radius, 0);
        EXPECT_EQ(cell.uiBlockContainer.Get(), piece);
        EXPECT_EQ(cell.GetTransform().LocalScale().x, 0.5f);
    }
    // The frame cells that are not part of the piece stay, hidden.
    for (const auto& frame : piece->uiBlocksBoardList) {
        // Here id 100 marks a frame cell that the piece does not use; the piece's own cells have
        // id 4.
        EXPECT_EQ(frame->id, 100);
        EXPECT_FALSE(frame->GetGameObject().ActiveSelf());
    }
}

// One column is 50 wide and a second adds 40, giving 90. In TwoDown the second row adds 50, giving
// 100. The cells of TwoDown are 45.5 apart and not 50, so positions cannot be worked out from the
// size alone.
INSTANTIATE_TEST_SUITE_P(
    Cases, PieceShape,
    ::testing::Values(
        // One cell in an odd column: (29 - 27.5, -30 + 26).
        PieceCase{"OneCellOddColumn", {{3, 2}}, 50, 50, {{1.5f, -4}}},
        // Even column: counted from 0, 40 to the right, the top 25 lower.
        PieceCase{"OneCellEvenColumn", {{4, 2}}, 50, 50, {{2.5f, -2}}},
        PieceCase{"TwoDown", {{3, 1}, {3, 2}}, 50, 100, {{1.5f, 22}, {1.5f, -23.5f}}},
        // A top row reaching an odd column and a bottom row an even one: half a row taller.
        PieceCase{"TwoAcross", {{3, 1}, {4, 1}}, 90, 80, {{-20.5f, 11.6f}, {18.5f, -11.4f}}},
        // Neither: half a row shorter.
        PieceCase{"EvenThenOdd", {{4, 1}, {5, 2}}, 90, 70, {{-19.5f, 8.4f}, {19.5f, -14.1f}}}),
    [](const ::testing::TestParamInfo<PieceCase>& param) { return param.param.name; });

// The columns listed are numbered from 1 and filled from top to bottom with one value; x is the
// board offset that brings their middle to the centre.
struct CentreCase {
    const char* name;
    std::vector<int> usedColumns; // 1-based; the others are all -1
    int fill;                     // the value of the used columns' cells
    float x;
};

void PrintTo(const CentreCase& c, std::ostream* os) { *os << c.name; }

class BoardCentre : public ::testing::TestWithParam<CentreCase> {};

TEST_P(BoardCentre, Board_PerfectXCentresTheUsedColumns) {
    testing::TestHost host;
    engine::GameObject& canvas = host.GetScene().CreateGameObject("Canvas");
    UIGame& game = BuildUIGame(host.GetEngine(), canvas.GetTransform());
    game.GetGameObject().SetActive(true);
    std::vector<std::vector<int>> level;
    // Nine columns of six absent cells. With no used columns the level stays a list without any
    // columns, which must give 0 and not fail.
    if (!GetParam().usedColumns.empty())
        level.assign(9, std::vector<int>(6, -1));
    for (int column : GetParam().usedColumns)
        level[static_cast<std::size_t>(column - 1)].assign(6, GetParam().fill);
    // The offset is 70.2 * (5 - middle), with the middle taken between the first and last used
    // column. Columns 2 and 7 give 70.2 * 0.5 = 35.1, and columns 1 and 3 give 70.2 * 3 = 210.6.
    // Gaps between do not matter, and only -1 counts as unused here: both 0 and -2 are used.
    EXPECT_NEAR(game.mBlockBoardControl->PerfectX(level), GetParam().x, 1e-3f);
}

// Columns are 70.2 apart with column 5 at 0.
INSTANTIATE_TEST_SUITE_P(Cases, BoardCentre,
                         ::testing::Values(CentreCase{"Columns3To7", {3, 4, 5, 6, 7}, 1, 0},
                                           CentreCase{"Columns2To7OddSpan", {2, 7}, 1, 35.1f},
                                           CentreCase{"EmptyLevel", {}, 1, 0},
                                           CentreCase{"OnlyColumn9", {9}, 0, -280.8f},
                                           CentreCase{"MinusTwoCountsAsUsed", {1, 3}, -2, 210.6f}),
                         [](const ::testing::TestParamInfo<CentreCase>& param) {
                             return param.param.name;
                         });

// The expected directions are -1 for left, 1 for right and 0 for the middle column, which exists
// only when the number of columns is odd.
struct FallCase {
    int columns;
    std::vector<int> directions; // by 0-based column
};

void PrintTo(const FallCase& c, std::ostream* os) {
    *os << c.columns << " columns";
}

class FallDirection : public ::testing::TestWithParam<FallCase> {};

// With five columns, indexes 0 and 1 go left, 2 stays and 3 and 4 go right; with four there is no
// middle and the halves part evenly.
TEST_P(FallDirection, Win_LeftOrRightSplitsThePiece) {
    for (std::size_t j = 0; j < GetParam().directions.size(); ++j)
        EXPECT_EQ(UIGame::LeftOrRight(GetParam().columns, static_cast<int>(j)),
                  GetParam().directions[j])
            << GetParam().columns << " columns, column " << j;
}

INSTANTIATE_TEST_SUITE_P(Cases, FallDirection,
                         ::testing::Values(FallCase{1, {0}}, FallCase{2, {-1, 1}},
                                           FallCase{3, {-1, 0, 1}}, FallCase{4, {-1, -1, 1, 1}},
                                           FallCase{5, {-1, -1, 0, 1, 1}}),
                         hex::testing::CaseName());

} // namespace
} // namespace hex::core
