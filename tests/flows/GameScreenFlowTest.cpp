#include "data/DataGameProgress.h"
#include "data/DataStatistics.h"
#include "flows/GameScreenFixture.h"
#include "platform/engine/backend/sdl/SpriteLibrary.h"
#include "support/CaseName.h"

#include <algorithm>
#include <cmath>

namespace hex::core {
// Found by the test printer next to the mode's own class.
inline void PrintTo(Define::GameMode mode, std::ostream* os) { *os << GameModeName(mode); }
} // namespace hex::core

namespace hex::flows {
namespace {

bool Played(const std::vector<std::string>& sounds, const std::string& name) {
    return std::find(sounds.begin(), sounds.end(), name) != sounds.end();
}

class ShippedLevel : public GameScreenTest,
                     public ::testing::WithParamInterface<std::tuple<Define::GameMode, int, int>> {
};

// Pieces in the tray, then each one dragged onto its place in the solution: the board fills,
// the win is counted once, the pieces fall, and the board and the pieces are hidden.
TEST_P(ShippedLevel, Flow_EveryPieceOnItsPlaceWinsOnce) {
    auto [family, chapter, level] = GetParam();
    Open(family, chapter, level);
    ASSERT_GE(Pieces().size(), 2u);
    for (core::UIBlockContainer* piece : Pieces()) {
        if (family == Define::GameMode::rotate) {
            for (int taps = 0; std::fmod(piece->GetTransform().LocalRotation(), 360.0f) != 0;
                 ++taps) {
                ASSERT_LT(taps, 6);
                host->Tap(PressPoint(*piece));
            }
        }
        ASSERT_FALSE(game->mWin);
        DropOn(*piece, SolutionOf(piece->id));
        // Placed pieces hide; the last one shows again at once with all the others, falling.
        EXPECT_TRUE(!piece->GetGameObject().ActiveSelf() || game->mWin)
            << "piece " << piece->id << " placed";
        EXPECT_TRUE(Played(TakeSounds(), "g_blockdown"));
        for (const auto& cell :
             game->blockCombinationInBoardList[static_cast<std::size_t>(piece->id - 1)])
            EXPECT_EQ(cell->mState, Define::BlockState::isFilled);
    }
    EXPECT_TRUE(game->CheckWin());
    EXPECT_TRUE(game->mWin);
    EXPECT_EQ(data::DataStatistics::Instance()->winTimes(), 1);

    // The pieces show again where they were dropped and their cells fall off the screen.
    host->Step(2);
    core::UIBlockContainer* first = Pieces().front();
    EXPECT_TRUE(first->GetGameObject().ActiveSelf());
    const float before = CanvasOf(first->uiBlocksList.front()->GetTransform()).y;
    host->StepSeconds(1.2f);
    EXPECT_LT(CanvasOf(first->uiBlocksList.front()->GetTransform()).y, before - 300);
    EXPECT_EQ(data::DataStatistics::Instance()->winTimes(), 1);

    // The result flow hides the board and the pieces (a tenth level's gift comes first and
    // takes 0.3 s more); the win stays counted once.
    host->StepSeconds(1.4f);
    EXPECT_TRUE(game->mWin);
    EXPECT_NEAR(game->mBlockBoardControl->GetTransform().LocalPosition().y,
                core::UIBlockBoardControl::kHiddenY, 1);
    for (core::UIBlockContainer* piece : Pieces())
        EXPECT_FALSE(piece->GetGameObject().ActiveSelf()) << "piece " << piece->id;
    EXPECT_EQ(data::DataStatistics::Instance()->winTimes(), 1);

    // The result records the level; after the count its Next starts the following level.
    host->StepSeconds(1.1f);
    ASSERT_NE(control->mTipScore.Get(), nullptr);
    host->StepSeconds(4);
    EXPECT_EQ(data::DataStatistics::Instance()->winTimes(), 1);
    control->mTipScore->ClickToNextLevel();
    host->StepSeconds(2.5f);
    EXPECT_EQ(control->mPresentLevelId, level + 1);
    EXPECT_EQ(game->uiLevelName->text,
              control->mPresentMode.gameModeName + " Level " + std::to_string(level + 1));
    EXPECT_FALSE(game->mWin);
    EXPECT_FALSE(game->CheckWin());
}

INSTANTIATE_TEST_SUITE_P(Levels, ShippedLevel,
                         ::testing::Values(std::make_tuple(Define::GameMode::normal, 1, 7),
                                           std::make_tuple(Define::GameMode::normal, 25, 40),
                                           std::make_tuple(Define::GameMode::rotate, 1, 7),
                                           std::make_tuple(Define::GameMode::rotate, 12, 3)),
                         hex::testing::CaseName());

// Column 3: a two-cell piece (1), a lock cell, another two-cell piece (2) and an absent
// cell; column 4: a three-cell piece (3).
const std::string kWrongDrops =
    Line({"-1;-1;-1;-1;-1;-1", "-1;-1;-1;-1;-1;-1", "1;1;0;2;2;-1", "3;3;3;-1;-1;-1",
          "-1;-1;-1;-1;-1;-1", "-1;-1;-1;-1;-1;-1", "-1;-1;-1;-1;-1;-1", "-1;-1;-1;-1;-1;-1",
          "-1;-1;-1;-1;-1;-1"});

struct WrongDrop {
    const char* name;
    int piece;
    std::vector<std::pair<int, int>> cells; // where the piece is let go
    bool placeOneFirst;
};

void PrintTo(const WrongDrop& c, std::ostream* os) { *os << c.name; }

class WrongDrops : public GameScreenTest, public ::testing::WithParamInterface<WrongDrop> {};

TEST_P(WrongDrops, Flow_PieceGoesBackWithWrongSound) {
    const WrongDrop& drop = GetParam();
    Open(Define::GameMode::normal, 1, 1, kWrongDrops);
    if (drop.placeOneFirst) {
        DropOn(*PieceWithId(1), SolutionOf(1));
        ASSERT_FALSE(PieceWithId(1)->GetGameObject().ActiveSelf());
    }
    core::UIBlockContainer& piece = *PieceWithId(drop.piece);
    const engine::Vector3 home = piece.originalPosition;
    TakeSounds();
    std::vector<engine::Vector2> at;
    for (auto [column, row] : drop.cells)
        at.push_back(row == 0 ? CanvasOf(BoardCell(column, 1)->GetTransform()) + Vector2{0, 81.9f}
                              : CanvasOf(BoardCell(column, row)->GetTransform()));
    DropOn(piece, at);

    EXPECT_EQ(TakeSounds(), (std::vector<std::string>{"g_blockup", "g_blockwrong"}));
    EXPECT_TRUE(piece.GetGameObject().ActiveSelf());
    EXPECT_NEAR(piece.GetTransform().Position().x, home.x, 1e-4f);
    EXPECT_NEAR(piece.GetTransform().Position().y, home.y, 1e-4f);
    EXPECT_EQ(piece.GetTransform().LocalScale().x, 1);
    EXPECT_TRUE(piece.uiBlocksMatch.empty());
    for (int row : {1, 2, 4, 5})
        EXPECT_EQ(BoardCell(3, row)->mState, drop.placeOneFirst && row <= 2
                                                 ? Define::BlockState::isFilled
                                                 : Define::BlockState::unFilled)
            << drop.name << " row " << row;
    EXPECT_EQ(BoardCell(3, 3)->mState, Define::BlockState::isFilled) << "the lock stays";
    EXPECT_FALSE(game->mWin);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, WrongDrops,
    ::testing::Values(WrongDrop{"OneCellOffTheBoard", 1, {{3, 0}, {3, 1}}, false},
                      WrongDrop{"OnALockCell", 1, {{3, 2}, {3, 3}}, false},
                      WrongDrop{"OnAnAbsentCell", 2, {{3, 5}, {3, 6}}, false},
                      WrongDrop{"OnACoveredCell", 2, {{3, 1}, {3, 2}}, true},
                      WrongDrop{"HalfOnACoveredCell", 2, {{3, 2}, {3, 3}}, true}),
    [](const ::testing::TestParamInfo<WrongDrop>& param) { return param.param.name; });

TEST_F(GameScreenTest, Flow_PlacedPiecePickedUpAndMovedFreesItsOldCells) {
    Open(Define::GameMode::normal, 1, 1, kWrongDrops);
    core::UIBlockContainer& one = *PieceWithId(1);
    DropOn(one, SolutionOf(1));
    ASSERT_EQ(BoardCell(3, 1)->mState, Define::BlockState::isFilled);
    TakeSounds();

    // Pressed on one of its board cells, the piece comes back under the pointer.
    const Vector2 pressAt = CanvasOf(BoardCell(3, 1)->GetTransform());
    host->Press(pressAt);
    host->Step(2);
    EXPECT_TRUE(one.GetGameObject().ActiveSelf());
    EXPECT_TRUE(Played(TakeSounds(), "g_blockup"));
    for (int row : {1, 2}) {
        EXPECT_EQ(BoardCell(3, row)->mState, Define::BlockState::unFilled);
        EXPECT_FALSE(BoardCell(3, row)->uiBlockContainer);
    }
    // Moved to the place of piece 2 and let go there.
    const Vector2 to = DropPointOver(one, SolutionOf(2));
    for (int i = 1; i <= 8; ++i) {
        host->MoveTo(pressAt + (to - pressAt) * (static_cast<float>(i) / 8));
        host->Step();
    }
    host->Step(3);
    host->Release();
    host->Step(3);

    EXPECT_FALSE(one.GetGameObject().ActiveSelf());
    const engine::Sprite* pink = GetEngine().GetSprites().Get("UI", "g_block_pink_medium");
    for (int row : {1, 2}) {
        core::UIBlock& freed = *BoardCell(3, row);
        EXPECT_EQ(freed.mState, Define::BlockState::unFilled);
        EXPECT_EQ(freed.GetGameObject().GetComponent<engine::CircleCollider2D>()->radius, 2);
        EXPECT_EQ(freed.GetGameObject().GetComponent<engine::Image>()->sprite,
                  GetEngine().GetSprites().Get("UI", "g_block_border_medium"));
    }
    for (int row : {4, 5}) {
        core::UIBlock& covered = *BoardCell(3, row);
        EXPECT_EQ(covered.mState, Define::BlockState::isFilled);
        EXPECT_EQ(covered.GetGameObject().GetComponent<engine::Image>()->sprite, pink);
        EXPECT_EQ(covered.uiBlockContainer.Get(), &one);
    }
    // Piece 2 now fits where piece 1 was, and the last piece wins the level.
    DropOn(*PieceWithId(2), SolutionOf(1));
    DropOn(*PieceWithId(3), SolutionOf(3));
    EXPECT_TRUE(game->mWin);
}

// A level finished before shows its solution in colour with the pieces hidden and cannot be
// won again; the restart button plays it afresh.
TEST_F(GameScreenTest, Flow_SolvedLevelShowsItsSolutionAndRestartPlaysIt) {
    data::DataGameProgress::Instance()->SetGameModeLevelFinish(1, 1);
    Open(Define::GameMode::normal, 1, 1, kWrongDrops);
    EXPECT_TRUE(game->mFinish);
    EXPECT_EQ(BoardCell(3, 1)->mState, Define::BlockState::isFilled);
    EXPECT_EQ(BoardCell(3, 1)->GetGameObject().GetComponent<engine::Image>()->sprite,
              GetEngine().GetSprites().Get("UI", "g_block_pink_medium"));
    for (core::UIBlockContainer* piece : Pieces()) {
        EXPECT_FALSE(piece->GetGameObject().ActiveSelf());
        EXPECT_TRUE(piece->mCloneBg->ActiveSelf());
    }
    host->StepSeconds(1);
    EXPECT_FALSE(game->mWin);
    EXPECT_EQ(data::DataStatistics::Instance()->winTimes(), 0);

    TakeSounds();
    host->Tap(CanvasOf(game->mBtnReStart->GetTransform()));
    host->StepSeconds(2.5f);
    EXPECT_TRUE(Played(TakeSounds(), "g_blockreset"));
    EXPECT_FALSE(game->mFinish);
    EXPECT_EQ(BoardCell(3, 1)->mState, Define::BlockState::unFilled);
    for (core::UIBlockContainer* piece : Pieces())
        EXPECT_TRUE(piece->GetGameObject().ActiveSelf());
    DropOn(*PieceWithId(1), SolutionOf(1));
    DropOn(*PieceWithId(2), SolutionOf(2));
    DropOn(*PieceWithId(3), SolutionOf(3));
    EXPECT_TRUE(game->mWin);
    EXPECT_EQ(data::DataStatistics::Instance()->winTimes(), 1);
}

// The board leaves and comes back over half a second after a delay of 0.3 s, easing out
// past its place before it settles.
TEST_F(GameScreenTest, Board_SlidesAfterADelayAndOvershootsItsPlace) {
    Open(Define::GameMode::normal, 1, 1, kThreePieces);
    core::UIBlockBoardControl& board = *game->mBlockBoardControl;
    const auto y = [&] { return board.GetTransform().LocalPosition().y; };
    ASSERT_NEAR(y(), 385, 0.5f);
    struct Move {
        const char* name;
        float from;
        float to;
    };
    for (const Move& move : {Move{"hide", 385, 1335}, Move{"show", 1335, 385}}) {
        SCOPED_TRACE(move.name);
        if (move.to > move.from)
            board.Hide(game->blockList);
        else
            board.Show(game->blockList);
        host->StepSeconds(0.28f);
        EXPECT_NEAR(y(), move.from, 0.5f) << "still waiting";
        host->StepSeconds(0.37f); // 70 % of the way: out-back is past the end by about 8 %
        const float past = (y() - move.to) * (move.to > move.from ? 1 : -1);
        EXPECT_GT(past, 30);
        EXPECT_LT(past, 120);
        host->StepSeconds(0.2f);
        EXPECT_NEAR(y(), move.to, 0.5f) << "settled";
    }
}

// Pieces across columns 3 to 5 and 3 to 4: at the win the left column of each falls to the
// left, the middle one of three straight down, the right one to the right.
TEST_F(GameScreenTest, Win_CellsFallAlongTheirPathsOutward) {
    const std::string line = Line({"-1;-1;-1;-1;-1;-1", "-1;-1;-1;-1;-1;-1", "1;2;-1;-1;-1;-1",
                                   "1;2;-1;-1;-1;-1", "1;-1;-1;-1;-1;-1", "-1;-1;-1;-1;-1;-1",
                                   "-1;-1;-1;-1;-1;-1", "-1;-1;-1;-1;-1;-1", "-1;-1;-1;-1;-1;-1"});
    Open(Define::GameMode::normal, 1, 1, line);
    ASSERT_EQ(Pieces().size(), 2u);
    DropOn(*PieceWithId(1), SolutionOf(1));
    DropOn(*PieceWithId(2), SolutionOf(2));
    ASSERT_TRUE(game->mWin);
    host->Step(2);
    const std::vector<std::vector<int>> directions = {{-1, 0, 1}, {-1, 1}};
    for (int id : {1, 2}) {
        core::UIBlockContainer& piece = *PieceWithId(id);
        const auto& expected = directions[static_cast<std::size_t>(id - 1)];
        ASSERT_EQ(piece.uiBlocksList.size(), expected.size());
        for (std::size_t j = 0; j < expected.size(); ++j) {
            SCOPED_TRACE("piece " + std::to_string(id) + " cell " + std::to_string(j));
            const core::UIBlock& cell = *piece.uiBlocksList[j];
            const auto& path = cell.mAniFall->path;
            ASSERT_EQ(path.size(), 3u);
            const float h = cell.horizontalPresent * static_cast<float>(expected[j]);
            const engine::Vector3 p = path[0];
            EXPECT_NEAR(path[1].x, p.x + h * 175, 1e-3f);
            EXPECT_NEAR(path[1].y, p.y + cell.verticalPresent * 100, 1e-3f);
            EXPECT_NEAR(path[2].x, p.x + h * 495, 1e-3f);
            EXPECT_EQ(path[2].y, -900);
            EXPECT_TRUE(cell.mAniFall->IsEnabled());
        }
    }
}

} // namespace
} // namespace hex::flows
