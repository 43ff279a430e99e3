/*
 * Presses the hint button on a level of three pieces and checks which cells a hint marks, what it
 * costs and when the button shakes. The tests store a hint count first and open the level after
 * that, so the counter starts from a known number. Marks are read from the board cells of a
 * piece's solution, the cost from the stored count and the label, and the shake from the button's
 * height while simulated seconds pass.
 */
#include "data/DataGameProgress.h"
#include "data/DataGameUser.h"
#include "flows/GameScreenFixture.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Text.h"

#include <cmath>

namespace hex::flows {
namespace {

class HintTest : public GameScreenTest {
protected:
    // Adds the difference to what is stored: 3 wanted with 5 stored adds -2.
    static void SetHints(int count) {
        data::DataGameUser* user = data::DataGameUser::Instance();
        user->AddUserTipGifts(count - user->GetDataGameUser().tipGifts);
    }
    static int StoredHints() { return data::DataGameUser::Instance()->GetDataGameUser().tipGifts; }

    void OpenThreePieces() { Open(Define::GameMode::normal, 1, 1, kThreePieces); }
    void TapHint() {
        host->Tap(CanvasOf(game->mBtnHitTip->GetTransform()));
        host->Step();
    }
    // One unmarked cell of the solution is enough for false. Ids start at 1, the list at 0.
    bool Hinted(int pieceId) {
        bool all = true;
        for (const auto& cell :
             game->blockCombinationInBoardList[static_cast<std::size_t>(pieceId - 1)])
            all = all && cell->mTip;
        return all;
    }
    float ButtonLift() { return game->mBtnHitTip->GetTransform().LocalPosition().y; }
};

TEST_F(HintTest, Hint_MarksTheLowestOpenPieceAndSpendsOneHint) {
    SetHints(3);
    OpenThreePieces();
    DropOn(*PieceWithId(1), SolutionOf(1));
    // Drops the sounds of the placement, so the exact comparison below sees the hint alone.
    TakeSounds();

    TapHint();
    EXPECT_FALSE(Hinted(1)); // placed: not open
    EXPECT_TRUE(Hinted(2));
    EXPECT_FALSE(Hinted(3));
    EXPECT_EQ(game->mTipNum, 2);
    EXPECT_EQ(StoredHints(), 2);
    EXPECT_EQ(game->uiLevelTipNum->text, "2");
    EXPECT_EQ(TakeSounds(), std::vector<std::string>{"g_hints"});

    TapHint();
    EXPECT_TRUE(Hinted(3));
    EXPECT_EQ(StoredHints(), 1);
}

TEST_F(HintTest, Hint_WithNoOpenPieceLeftCostsNothing) {
    SetHints(3);
    OpenThreePieces();
    DropOn(*PieceWithId(1), SolutionOf(1));
    DropOn(*PieceWithId(3), SolutionOf(3));
    TapHint();
    ASSERT_TRUE(Hinted(2));
    EXPECT_EQ(StoredHints(), 2);

    // Placed pieces and the hinted one: nothing left to show.
    TapHint();
    EXPECT_EQ(game->mTipNum, 2);
    EXPECT_EQ(StoredHints(), 2);
    EXPECT_EQ(game->uiLevelTipNum->text, "2");
    EXPECT_FALSE(Hinted(1));
    EXPECT_FALSE(Hinted(3));
}

TEST_F(HintTest, Hint_AtNoHintsTheAddBadgeShowsAndNothingIsMarked) {
    SetHints(1);
    OpenThreePieces();
    EXPECT_TRUE(game->mTipNumber->ActiveSelf());
    EXPECT_FALSE(game->mTipAdd->ActiveSelf());
    EXPECT_EQ(game->uiLevelTipNum->text, "1");

    TapHint();
    EXPECT_TRUE(Hinted(1));
    EXPECT_FALSE(game->mTipNumber->ActiveSelf());
    EXPECT_TRUE(game->mTipAdd->ActiveSelf());

    // The count is already 0 here; a further tap must not take it to -1.
    TapHint();
    EXPECT_FALSE(Hinted(2));
    EXPECT_EQ(StoredHints(), 0);
}

TEST_F(HintTest, Shake_After20SecondsWithoutAPlacementAndAPlacementStopsIt) {
    SetHints(2);
    OpenThreePieces();
    host->StepSeconds(18);
    EXPECT_EQ(ButtonLift(), 0);
    // 20.5 s in total, just past the limit.
    host->StepSeconds(2.5f);
    EXPECT_GT(ButtonLift(), 1);

    DropOn(*PieceWithId(1), SolutionOf(1));
    EXPECT_EQ(ButtonLift(), 0);
    // The countdown starts again from the placement.
    host->StepSeconds(15);
    EXPECT_EQ(ButtonLift(), 0);
}

TEST_F(HintTest, Shake_NoneWithoutHints) {
    SetHints(0);
    OpenThreePieces();
    host->StepSeconds(25);
    EXPECT_EQ(ButtonLift(), 0);
}

TEST_F(HintTest, Shake_NoneOnASolvedLevel) {
    SetHints(2);
    // Recorded before the level opens, so that it opens as solved. With two hints in stock, the
    // stillness cannot come from having none.
    data::DataGameProgress::Instance()->SetGameModeLevelFinish(1, 1);
    OpenThreePieces();
    ASSERT_TRUE(game->mFinish);
    host->StepSeconds(25);
    EXPECT_EQ(ButtonLift(), 0);
}

} // namespace
} // namespace hex::flows
