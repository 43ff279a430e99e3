/*
 * Tests how the user, share, coin and login-streak records are created, changed and read back
 * through DataGameUser. The records are loaded when the instance is first asked for in a run, so a
 * test seeds the prefs or sets the clock before calling User(), and calls Restart() before asking
 * again if it edits the prefs later. Changes are checked in the live records through the getters,
 * and as exact JSON text in the prefs or after another restart. First-run day numbers come from
 * the clock, so many expected values hang on the fixture's date.
 */
#include "data/DataGameUser.h"

#include "data/DataTestFixture.h"
#include "platform/engine/services/Log.h"

namespace hex::data {
namespace {

using engine::LogCapture;
using engine::LogLevel;

// Pins the clock to the 17th, which is why first-run records in these tests hold day number 16.
// User() asks for the instance at each call, so it can be used after Restart(), whereas a
// reference taken earlier belongs to the run that ended.
class DataGameUserTest : public DataTest {
protected:
    DataGameUserTest() { SetLocalTime("2024-05-17T10:00"); }
    DataGameUser& User() { return *DataGameUser::Instance(); }
};

// A first run stores the day of the month less one: 16 on the 17th, 30 on 31 December, and 0 on 1
// June rather than the last day of May. The stored number therefore differs from today's, and with
// an empty shareDate that is what leaves sharing open on the very first day.
TEST_F(DataGameUserTest, FirstRunWritesEveryKeyAsPinned) {
    struct Case {
        const char* today;
        const char* user;
        const char* share;
    };
    for (const Case& c : {
             Case{"2024-05-17T10:00",
                  R"({"loginTime":16,"tipGifts":5,"finishDailyTimes":0,"dailyEasyTask":null,)"
                  R"("dailyNormalTask":null,"dailyHardTask":null,"loginDate":""})",
                  R"({"shareTime":16,"shareDate":""})"},
             Case{"2024-06-01T00:00",
                  R"({"loginTime":0,"tipGifts":5,"finishDailyTimes":0,"dailyEasyTask":null,)"
                  R"("dailyNormalTask":null,"dailyHardTask":null,"loginDate":""})",
                  R"({"shareTime":0,"shareDate":""})"},
             Case{"2024-12-31T23:59:59",
                  R"({"loginTime":30,"tipGifts":5,"finishDailyTimes":0,"dailyEasyTask":null,)"
                  R"("dailyNormalTask":null,"dailyHardTask":null,"loginDate":""})",
                  R"({"shareTime":30,"shareDate":""})"},
         }) {
        Prefs().DeleteAll();
        Restart();
        // Must come before User(), because the day defaults are taken from the clock when the
        // instance is made.
        SetLocalTime(c.today);
        DataGameUser& user = User();
        EXPECT_EQ(Prefs().Get("DataGameUserSave"), c.user) << c.today;
        EXPECT_EQ(Prefs().Get("DataFBShareSave"), c.share) << c.today;
        EXPECT_EQ(Prefs().Get("DataCoinSave"), R"({"kindOne":5,"kindTwo":0,"kindThree":0})");
        EXPECT_EQ(Prefs().Get("DataContinuousLoginSave"), R"({"days":0})");
        EXPECT_TRUE(user.CanShare()) << c.today;
    }
}

TEST_F(DataGameUserTest, StoredRecordsAreReadBackAndMissingMembersAreZero) {
    Prefs().Set("DataGameUserSave", R"({"loginTime":3,"dailyEasyTask":{"id":7,"levelState":2}})");
    // kindFour is no member of the coin record: it is ignored on loading and gone from the text
    // written back.
    Prefs().Set("DataCoinSave", R"({"kindOne":140,"kindFour":1})");
    Prefs().Set("DataContinuousLoginSave", R"({"days":6})");
    DataGameUser& user = User();
    EXPECT_EQ(user.GetDataGameUser().loginTime, 3);
    // A member absent from a stored record becomes 0, not the 5 that a first run gives; first-run
    // values apply to a whole missing record only.
    EXPECT_EQ(user.GetDataGameUser().tipGifts, 0) << "the record has no parameterless defaults";
    ASSERT_TRUE(user.GetDataGameUser().dailyEasyTask);
    EXPECT_EQ(user.GetDataGameUser().dailyEasyTask->levelState, LevelState::isFinish);
    EXPECT_EQ(user.GetDataCoin().kindOne, 140);
    EXPECT_EQ(user.GetDataContinuousLogin().days, 6);
    // All four are written again, also when all were loaded.
    EXPECT_EQ(Prefs().Get("DataCoinSave"), R"({"kindOne":140,"kindTwo":0,"kindThree":0})");
    // No share record was seeded, so this one alone gets its first-run value, 17 less one.
    EXPECT_EQ(Prefs().Get("DataFBShareSave"), R"({"shareTime":16,"shareDate":""})");
}

// Passing true adds a day and goes from 7 back to 1, so nine calls end at 2. Passing false
// restarts the streak at 1, not 0, since the login that broke it counts as its first day.
TEST_F(DataGameUserTest, LoginStreakWrapsAfterSevenAndBreaksToOne) {
    DataGameUser& user = User();
    std::vector<int> days;
    for (int i = 0; i < 9; ++i) {
        user.AddContinuousLogin(true);
        days.push_back(user.GetDataContinuousLogin().days);
    }
    EXPECT_EQ(days, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 1, 2}));
    user.AddContinuousLogin(false);
    EXPECT_EQ(user.GetDataContinuousLogin().days, 1);
    // A second break in a row must stay at 1 instead of counting on to 2.
    user.AddContinuousLogin(false);
    EXPECT_EQ(user.GetDataContinuousLogin().days, 1);
    EXPECT_EQ(Prefs().Get("DataContinuousLoginSave"), R"({"days":1})");
}

// 210 is still a valid count; the next step goes to 1, so 0 appears only before the first finished
// daily.
TEST_F(DataGameUserTest, DailyCounterWrapsAfter210) {
    DataGameUser& user = User();
    user.FinishDailyTimesPlus();
    EXPECT_EQ(user.GetDataGameUser().finishDailyTimes, 1);
    // The getter hands out the live record, so the counter can be moved next to its limit without
    // 208 calls.
    user.GetDataGameUser().finishDailyTimes = 209;
    user.FinishDailyTimesPlus();
    EXPECT_EQ(user.GetDataGameUser().finishDailyTimes, 210);
    user.FinishDailyTimesPlus();
    EXPECT_EQ(user.GetDataGameUser().finishDailyTimes, 1);
    Restart();
    EXPECT_EQ(User().GetDataGameUser().finishDailyTimes, 1);
}

// A month later on the same day of the month is another day.
TEST_F(DataGameUserTest, ShareDayComparesTheWholeDate) {
    SetLocalTime("2024-05-05T09:00");
    DataGameUser& user = User();
    EXPECT_TRUE(user.CanShare());
    user.SetUserShareTime();
    // Sharing stores today's own number, 5, unlike the first-run value, which is one less. The
    // full date is stored beside it.
    EXPECT_EQ(Prefs().Get("DataFBShareSave"), R"({"shareTime":5,"shareDate":"2024-05-05"})");
    struct Case {
        const char* when;
        bool canShare;
    };
    // The last two dates are also a 5th, so shareTime alone would refuse them; shareDate tells
    // them apart. The first two show that the change comes at midnight, not 24 hours after the
    // share.
    for (const Case& c : {Case{"2024-05-05T23:59", false}, Case{"2024-05-06T00:00", true},
                          Case{"2024-06-05T12:00", true}, Case{"2025-05-05T12:00", true}}) {
        SetLocalTime(c.when);
        EXPECT_EQ(user.CanShare(), c.canShare) << c.when;
    }
}

// A save written before the date was kept compares the day of the month.
TEST_F(DataGameUserTest, ShareDayOfAnOldSaveIsTheDayOfTheMonth) {
    // Without shareDate only the number 5 is left to compare, so the 5th of any month counts as
    // already shared and the 6th does not.
    Prefs().Set("DataFBShareSave", R"({"shareTime":5})");
    Restart();
    SetLocalTime("2024-06-05T12:00");
    EXPECT_FALSE(User().CanShare());
    SetLocalTime("2024-06-06T12:00");
    EXPECT_TRUE(User().CanShare());
}

// The first-run value is yesterday's number, 16; SetUserLoginTime() replaces it with today's, 17,
// and the change survives a restart.
TEST_F(DataGameUserTest, LoginDayIsToday) {
    DataGameUser& user = User();
    EXPECT_EQ(user.GetDataGameUser().loginTime, 16);
    user.SetUserLoginTime();
    EXPECT_EQ(user.GetDataGameUser().loginTime, 17);
    Restart();
    EXPECT_EQ(User().GetDataGameUser().loginTime, 17);
}

// Both methods add a signed amount to the balance, although one is named Set: coins go 5 + 95 =
// 100, then 100 - 60 = 40, and hints 5 - 1 + 10 = 14.
TEST_F(DataGameUserTest, CoinsAndHintsAddAndSpend) {
    DataGameUser& user = User();
    user.SetUserCoins(95);
    EXPECT_EQ(user.GetDataCoin().kindOne, 100);
    user.SetUserCoins(-60);
    EXPECT_EQ(user.GetDataCoin().kindOne, 40);
    user.AddUserTipGifts(-1);
    user.AddUserTipGifts(10);
    EXPECT_EQ(user.GetDataGameUser().tipGifts, 14);
    EXPECT_EQ(Prefs().Get("DataCoinSave"), R"({"kindOne":40,"kindTwo":0,"kindThree":0})");
    Restart();
    EXPECT_EQ(User().GetDataCoin().kindOne, 40);
    EXPECT_EQ(User().GetDataGameUser().tipGifts, 14);
}

TEST_F(DataGameUserTest, DailyTasksAreReplacedAndFinished) {
    DataGameUser& user = User();
    // The three tasks share id 12, so the check below proves that finishing picks the task by its
    // difficulty and not by its id: only the normal one goes from 1 to 2.
    user.SetUserEasyDailyTask({12, LevelState::unLock});
    user.SetUserNormalDailyTask({12, LevelState::unLock});
    user.SetUserHardDailyTask({12, LevelState::unLock});
    user.FinishNormalDailyTaskState();
    EXPECT_EQ(Prefs().Get("DataGameUserSave"),
              R"({"loginTime":16,"tipGifts":5,"finishDailyTimes":0,)"
              R"("dailyEasyTask":{"id":12,"levelState":1},)"
              R"("dailyNormalTask":{"id":12,"levelState":2},)"
              R"("dailyHardTask":{"id":12,"levelState":1},"loginDate":""})");
    user.FinishEasyDailyTaskState();
    user.FinishHardDailyTaskState();
    Restart();
    EXPECT_EQ(User().GetDataGameUser().dailyHardTask->levelState, LevelState::isFinish);
}

TEST_F(DataGameUserTest, FinishingATaskBeforeTheFirstDailyStepChangesNothing) {
    DataGameUser& user = User();
    // Counted after User(), because making the instance writes the records itself.
    std::uint64_t writes = Prefs().CommitCount();
    LogCapture log;
    user.FinishEasyDailyTaskState();
    user.FinishNormalDailyTaskState();
    user.FinishHardDailyTaskState();
    EXPECT_EQ(Prefs().CommitCount(), writes);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "FinishEasyDailyTaskState"));
    // Finishing must not create a task either; the slot stays empty.
    EXPECT_FALSE(user.GetDataGameUser().dailyEasyTask.has_value());
}

// The commit counter rises by one per change however many records are involved, so they cannot be
// stored half updated.
TEST_F(DataGameUserTest, EveryChangeIsOneWriteOfAllFourRecords) {
    DataGameUser& user = User();
    std::uint64_t writes = Prefs().CommitCount();
    user.AddUserTipGifts(1);
    EXPECT_EQ(Prefs().CommitCount(), writes + 1);
    user.CanShare();
    EXPECT_EQ(Prefs().CommitCount(), writes + 1) << "asking writes nothing";
}

// Each case damages one record and expects its text under the key with ".broken" added, first-run
// values under the key itself, and the other records untouched. "[16]" and "3" are valid JSON but
// not objects, so they count as unreadable too.
TEST_F(DataGameUserTest, UnreadableRecordsAreKeptAsideAndGetTheirDefaults) {
    struct Case {
        const char* key;
        const char* text;
        const char* fresh;
    };
    for (const Case& c : {
             Case{"DataGameUserSave", "{\"loginTime\":",
                  R"({"loginTime":16,"tipGifts":5,"finishDailyTimes":0,"dailyEasyTask":null,)"
                  R"("dailyNormalTask":null,"dailyHardTask":null,"loginDate":""})"},
             Case{"DataFBShareSave", "[16]", R"({"shareTime":16,"shareDate":""})"},
             Case{"DataCoinSave", "kindOne=500", R"({"kindOne":5,"kindTwo":0,"kindThree":0})"},
             Case{"DataContinuousLoginSave", "3", R"({"days":0})"},
         }) {
        Prefs().DeleteAll();
        Restart();
        // Makes the balance 5 + 20 = 25, which can't be mistaken for the first-run 5 when the
        // coins are checked below.
        User().SetUserCoins(20);
        Prefs().Set(c.key, c.text);
        Restart();
        // Has to be in place before User(), since the error is logged while the records load.
        LogCapture log;
        User();
        EXPECT_TRUE(log.Contains(LogLevel::Error, std::string("\"") + c.key + "\"")) << c.key;
        EXPECT_EQ(Prefs().Get(std::string(c.key) + ".broken"), c.text) << c.key;
        EXPECT_EQ(Prefs().Get(c.key), c.fresh) << c.key;
        if (std::string(c.key) != "DataCoinSave") {
            EXPECT_EQ(User().GetDataCoin().kindOne, 25) << "the other records are kept";
        }
    }
}

// One member of the wrong type does not cost the whole record: the readable members are kept, and
// the full text is still set aside because the bad value would be lost at the next write.
TEST_F(DataGameUserTest, AWrongValueKeepsItsDefaultAndTheTextIsKept) {
    const char* stored = R"({"loginTime":"yesterday","tipGifts":9,"finishDailyTimes":4})";
    Prefs().Set("DataGameUserSave", stored);
    LogCapture log;
    DataGameUser& user = User();
    // The member default 0, not the 16 of a first run, because a stored record was found.
    EXPECT_EQ(user.GetDataGameUser().loginTime, 0);
    EXPECT_EQ(user.GetDataGameUser().tipGifts, 9);
    EXPECT_EQ(user.GetDataGameUser().finishDailyTimes, 4);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "\"DataGameUserSave.loginTime\""));
    EXPECT_EQ(Prefs().Get("DataGameUserSave.broken"), stored);
}

} // namespace
} // namespace hex::data
