// A win is kept the moment it is seen: a run killed before its result pop-ups loses nothing,
// and what the win paid is paid once.
#include "ResultFixture.h"
#include "data/DataGuides.h"
#include "data/DataStatistics.h"
#include "support/KilledRun.h"

namespace hex::flows {

namespace {

class WinKeptTest : public ResultFlowTest {
protected:
    WinKeptTest() { RunOn(first.Path()); }

    void RunOn(const std::filesystem::path& folder) {
        control = nullptr;
        game = nullptr;
        host.reset();
        host =
            std::make_unique<testing::TestHost>(testing::TestHost::Options{.dataFolder = folder});
        host->UseFinger(true);
    }
    // The run is killed now: the next one starts on what is on disk.
    void KillAndRunAgain() {
        testing::CopyAsKilled(first.Path(), killed.Path());
        RunOn(killed.Path());
    }

    testing::TempFolder first;
    testing::TempFolder killed;
};

data::DataGameLevelSave& Level(Define::GameMode family, int mode, int level) {
    data::DataGameProgress& progress = *data::DataGameProgress::Instance();
    return family == Define::GameMode::rotate ? *progress.GetRotateGameLevelData(mode, level)
                                              : *progress.GetGameLevelData(mode, level);
}

int Wins() {
    return data::DataStatistics::Instance()->dataSave.wintimes;
}

TEST_F(WinKeptTest, TheWinAndTheTenthLevelsGiftAreOnDiskInOneWriteWhenTheLastPieceLands) {
    Play(Define::GameMode::normal, 1, 10);
    data::DataGuides::Instance()->SetDragLearned(); // its own write, at a first placed piece
    const int hints = Hints();
    const int wins = Wins();
    const std::uint64_t writes = GetEngine().GetPrefs().CommitCount();
    Solve();
    EXPECT_EQ(GetEngine().GetPrefs().CommitCount(), writes + 1);
    EXPECT_EQ(control->mTipScore.Get(), nullptr);

    KillAndRunAgain();
    StartScene();
    EXPECT_EQ(Level(Define::GameMode::normal, 1, 10).levelState, Define::LevelState::isFinish);
    EXPECT_EQ(Level(Define::GameMode::normal, 1, 11).levelState, Define::LevelState::unLock);
    EXPECT_EQ(control->GetGameModeLevelStar(1), 1);
    EXPECT_EQ(data::DataGameProgress::Instance()->GetDataGameModeProgressList()[0], 1);
    EXPECT_EQ(Wins(), wins + 1);
    EXPECT_EQ(Hints(), hints + 1);

    // Won again, the level pays no second gift.
    const data::WinRecord again = data::RecordWin(1, 10, false, "Beginner");
    EXPECT_FALSE(again.firstWin);
    EXPECT_EQ(again.giftHints, 0);
    EXPECT_EQ(Hints(), hints + 1);
}

TEST_F(WinKeptTest, ARotateWinsDiamondsArePaidOnceWhenTheWinIsSeen) {
    StartScene();
    const int diamonds = Diamonds();
    Play(Define::GameMode::rotate, 1, 1);
    Solve();
    EXPECT_EQ(Diamonds(), diamonds + 1);

    KillAndRunAgain();
    StartScene();
    EXPECT_EQ(Diamonds(), diamonds + 1);
    EXPECT_EQ(Level(Define::GameMode::rotate, 1, 1).levelState, Define::LevelState::isFinish);
    EXPECT_EQ(data::RecordWin(1, 1, true, "Rotate").diamonds, 0);
    EXPECT_EQ(Diamonds(), diamonds + 1);
}

// The pop-ups after the win show what it recorded: the gift's +1, the diamond's +1, the count.
TEST_F(WinKeptTest, TheResultShowsTheRecordedWinAndPaysNothingMore) {
    StartScene();
    const int diamonds = Diamonds();
    Play(Define::GameMode::rotate, 1, 10);
    const int hints = Hints();
    Solve();
    host->StepSeconds(1.6f);
    ASSERT_TRUE(Gift().IsShow());
    EXPECT_EQ(host->TextOf("mTipsNum"), "+1");
    EXPECT_EQ(Hints(), hints + 1);
    TapButton(Gift().mBtnOK);
    host->StepSeconds(6.5f);
    UITipScore* score = control->mTipScore.Get();
    ASSERT_NE(score, nullptr);
    EXPECT_EQ(score->mDiamondGiftNum->text, "+1");
    EXPECT_EQ(Diamonds(), diamonds + 1);
    EXPECT_EQ(Hints(), hints + 1);
    EXPECT_EQ(host->TextOf("mPresentStarProgress"), "1/60");
}

} // namespace
} // namespace hex::flows
