// A saved game is never lost: read errors, damaged files, read-only and locked saves.
#include "DataTestFixture.h"
#include "SaveDamage.h"
#include "app/SaveNotice.h"
#include "app/ShellScene.h"
#include "data/DataGameProgress.h"
#include "data/DataGameUser.h"
#include "data/DataSetting.h"
#include "data/DataStatistics.h"
#include "data/GameSaveData.h"
#include "platform/engine/services/Log.h"

#include <climits>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace hex::data {
namespace {

using engine::LogCapture;
using engine::LogLevel;
using engine::PrefMode;
using engine::PrefRead;
using engine::PrefStore;
using testing::OtherProgram;

std::filesystem::path SaveFile(const testing::TempFolder& folder) {
    return folder / PrefStore::kFileName;
}

// Another program renames the key table away and back: every read fails in between.
void HideTable(const std::filesystem::path& file) {
    // The temporary closes its connection at the end of the statement, so only the renamed table
    // stays behind, not an open handle.
    OtherProgram(file).Run("ALTER TABLE prefs RENAME TO hidden");
}
void ShowTable(const std::filesystem::path& file) {
    OtherProgram(file).Run("ALTER TABLE hidden RENAME TO prefs");
}

// An empty stored value and a missing key both yield empty text, so only the status separates
// them. With the table hidden, even a key that was never stored must report Error, since its
// absence cannot be known.
TEST(PrefStore_Read, TellsAValueAMissingKeyAndAFailureApart) {
    testing::TempFolder folder;
    PrefStore store(folder.Path());
    store.Set("coins", "100");
    store.Set("empty", "");
    struct Case {
        const char* key;
        bool hidden;
        PrefRead::Status status;
        const char* value;
    };
    const Case cases[] = {
        {"coins", false, PrefRead::Status::Value, "100"},
        {"empty", false, PrefRead::Status::Value, ""},
        {"nothing", false, PrefRead::Status::Missing, ""},
        {"coins", true, PrefRead::Status::Error, ""},
        {"nothing", true, PrefRead::Status::Error, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + (c.hidden ? " hidden" : ""));
        // The table is hidden only around this one read and renamed back afterwards, so each case
        // starts from the same readable file.
        if (c.hidden)
            HideTable(SaveFile(folder));
        PrefRead read = store.Read(c.key);
        EXPECT_EQ(read.status, c.status);
        EXPECT_EQ(read.value, c.value);
        // Failed() and the error text must agree: a failure carries a message, and a value or a
        // missing key carries none.
        EXPECT_EQ(read.Failed(), !read.error.empty());
        if (c.hidden)
            ShowTable(SaveFile(folder));
    }
}

class SaveSafetyTest : public DataTest {};

TEST_F(SaveSafetyTest, AReadErrorNeverWritesDefaultsAndTheNextChangeReadsAgain) {
    // Stored before the first Instance() call, because the data objects read their records when
    // they are created.
    Prefs().Set(DataGameUser::kCoinKey, R"({"kindOne":100,"kindTwo":0,"kindThree":0})");
    Prefs().Set(DataStatistics::keyData, R"({"isRated":true,"playtimes":40,"wintimes":30})");
    HideTable(SaveFile(folder));
    LogCapture log;
    // Counted after the setup writes, so an unchanged number later means that neither loading nor
    // the held changes wrote anything.
    const auto commits = Prefs().CommitCount();
    DataGameUser& user = *DataGameUser::Instance();
    DataStatistics& statistics = *DataStatistics::Instance();
    EXPECT_EQ(Prefs().CommitCount(), commits);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "\"DataCoinSave\" could not be read"));
    // Still unreadable: the change is held, not written.
    user.SetUserCoins(1);
    statistics.StartBattle("Beginner");
    EXPECT_EQ(Prefs().CommitCount(), commits);
    // In memory the change is applied to the defaults: 5 starting coins plus 1. The stored 100
    // must not be replaced by this 6.
    EXPECT_EQ(user.GetDataCoin().kindOne, 6);

    ShowTable(SaveFile(folder));
    // This change reads the record again first, giving 100 + 1 = 101. The coin added while the
    // table was hidden is not replayed, which would have made 102. The play count goes from 40 to
    // 41 in the same way.
    user.SetUserCoins(1);
    statistics.StartBattle("Beginner");
    EXPECT_EQ(user.GetDataCoin().kindOne, 101);
    EXPECT_EQ(Prefs().Get(DataGameUser::kCoinKey), R"({"kindOne":101,"kindTwo":0,"kindThree":0})");
    EXPECT_EQ(Prefs().Get(DataStatistics::keyData),
              R"({"isRated":true,"playtimes":41,"wintimes":30})");
}

TEST(PrefStore_Salvage, KeepsEveryRowThatCanBeReadAndTheDamagedFile) {
    struct Case {
        const char* name;
        // A plain function pointer is enough: the lambda captures nothing, so it converts just
        // like the named helpers do.
        void (*damage)(const std::filesystem::path&);
        bool keepsSmallKeys;
        const char* says;
    };
    const Case cases[] = {
        {"a page of the long value", [](const auto& f) { testing::ScramblePageOf(f, 'Z'); }, true,
         "lost: \"long\""},
        {"the file cut in half", testing::CutInHalf, true, "lost: \"long\""},
        {"the header", testing::ScrambleHeader, false, "nothing could be read"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testing::TempFolder folder;
        {
            // This store lives in its own block so that it is closed before the file is damaged.
            PrefStore store(folder.Path());
            store.Set("DataCoinSave", R"({"kindOne":100})");
            store.Set("DataSettingSave", R"({"sound":false,"music":true})");
            // At 40000 characters the value is far larger than a 4096-byte page, so SQLite spills
            // it onto overflow pages filled with Z. ScramblePageOf looks for such a page, which
            // leaves the small keys untouched.
            store.Set("long", std::string(40000, 'Z'));
        }
        c.damage(SaveFile(folder));
        // Taken before the store is opened again, because opening is what salvages the file and
        // sets the damaged one aside.
        const std::string damaged = testing::FileBytes(SaveFile(folder));
        // Must exist before the store below, as the salvage messages are logged by its
        // constructor.
        LogCapture log;
        PrefStore store(folder.Path());
        EXPECT_EQ(store.Mode(), PrefMode::Durable);
        EXPECT_TRUE(log.Contains(LogLevel::Error, c.says));
        EXPECT_FALSE(store.Has("long"));
        // Losing the first page leaves nothing to salvage, so the store starts empty. In the other
        // two cases both small records survive and only the long one is lost.
        if (c.keepsSmallKeys) {
            EXPECT_TRUE(log.Contains(LogLevel::Error, "with the 2 keys that could be read"));
            EXPECT_EQ(store.Get("DataCoinSave"), R"({"kindOne":100})");
            EXPECT_EQ(store.Get("DataSettingSave"), R"({"sound":false,"music":true})");
        } else {
            EXPECT_TRUE(store.Entries().empty());
        }
        // The damaged file is kept byte for byte under a new name, so a salvage that recovers
        // little destroys nothing.
        EXPECT_EQ(testing::FileBytes(folder / "prefs.db.broken-1"), damaged);
    }
}

TEST_F(SaveSafetyTest, ADamagedPageLosesOnlyTheRecordOnIt) {
    // 95 on top of the 5 starting coins gives the 100 expected after the restart.
    DataGameUser::Instance()->SetUserCoins(95);
    Prefs().Set("AdRewardSave", "[\"" + std::string(40000, 'Z') + "\"]");
    // Shuts the host down so that its store is not holding the file while the bytes are changed
    // underneath it.
    host.reset();
    testing::ScramblePageOf(SaveFile(folder), 'Z');
    Restart();
    EXPECT_EQ(DataGameUser::Instance()->GetDataCoin().kindOne, 100);
    EXPECT_EQ(DataGameProgress::Instance()->GetDataGameModeList().size(), 25u);
    EXPECT_FALSE(Prefs().Has("AdRewardSave"));
}

// Permissions that say "do not write" (honoured even where the system would let us).
class ReadOnlyFile {
public:
    // The parameter has been moved from by the time the body runs, so chmod must use the member.
    explicit ReadOnlyFile(std::filesystem::path file) : path(std::move(file)) {
        ::chmod(path.c_str(), 0444);
    }
    // Makes the file writable for its owner again when the scope ends, even if an assertion leaves
    // the test early.
    ~ReadOnlyFile() { ::chmod(path.c_str(), 0644); }

private:
    std::filesystem::path path;
};

TEST_F(SaveSafetyTest, AReadOnlySaveIsPlayedAndNeverWritten) {
    DataGameUser::Instance()->SetUserCoins(95);
    DataGameProgress::Instance()->SetGameModeLevelFinish(1, 1);
    host.reset();
    // Read after the host is gone, so the snapshot includes whatever was written up to shutdown.
    const std::string before = testing::FileBytes(SaveFile(folder));
    {
        // The permission must be set before Restart, since the store settles its mode when it
        // opens the file.
        ReadOnlyFile readOnly(SaveFile(folder));
        Restart();
        LogCapture log;
        EXPECT_EQ(Prefs().Mode(), PrefMode::ReadOnly);
        DataGameUser& user = *DataGameUser::Instance();
        EXPECT_EQ(user.GetDataCoin().kindOne, 100);
        DataGameProgress& progress = *DataGameProgress::Instance();
        EXPECT_EQ(progress.GetGameLevelData(1, 1)->levelState, LevelState::isFinish);
        // 100 - 30 = 70. The change is visible through Prefs() during this run although the file
        // stays as it was.
        user.SetUserCoins(-30);
        progress.SetGameModeLevelFinish(1, 2);
        // The run sees its own changes.
        EXPECT_EQ(Prefs().Get(DataGameUser::kCoinKey),
                  R"({"kindOne":70,"kindTwo":0,"kindThree":0})");
        EXPECT_FALSE(log.Contains(LogLevel::Error, "cannot store"));
        // The host is shut down while the file is still read-only, so the comparison below also
        // covers anything done at shutdown.
        host.reset();
    }
    EXPECT_EQ(testing::FileBytes(SaveFile(folder)), before);
    // SQLite's write-ahead log would be a write next to the save, so its absence is checked as
    // well.
    EXPECT_FALSE(std::filesystem::exists(folder / "prefs.db-wal"));
}

TEST_F(SaveSafetyTest, AnUnwritableSaveIsToldOnScreenOnceForAFewSeconds) {
    DataSetting::Instance();
    host.reset();
    ReadOnlyFile readOnly(SaveFile(folder));
    Restart();
    app::BuildShellScene(GetEngine());
    // Stops here if the notice was not built, before its text is looked up.
    ASSERT_NE(host->Find("SaveNotice"), nullptr);
    EXPECT_EQ(host->TextOf("Canvas/SaveNotice/Text"),
              "Your save is read-only: progress will not be kept.");
    // Half a second past the display time, so the result does not hang on the exact frame at which
    // the notice goes.
    host->StepSeconds(app::SaveNotice::kSeconds + 0.5f);
    EXPECT_EQ(host->Find("SaveNotice"), nullptr);
    // The scene built again in the same run does not say it again.
    GetScene().Clear();
    app::BuildShellScene(GetEngine());
    EXPECT_EQ(host->Find("SaveNotice"), nullptr);
}

TEST(PrefStore_Locked, ALockedSaveIsReadAndSavingResumesWhenTheLockGoes) {
    testing::TempFolder folder;
    PrefStore({folder.Path()}).Set("DataCoinSave", R"({"kindOne":100})");
    OtherProgram other(SaveFile(folder));
    other.Lock();
    LogCapture log;
    // The lock is already held when this store opens; the short wait keeps the test from stalling
    // on it.
    PrefStore store(folder.Path(), {.lockWaitMilliseconds = 50});
    EXPECT_EQ(store.Mode(), PrefMode::Locked);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "is locked by another program"));
    EXPECT_EQ(store.Get("DataCoinSave"), R"({"kindOne":100})");
    // Set reports success while locked because the value is accepted in memory and held for later.
    EXPECT_TRUE(store.Set("DataCoinSave", R"({"kindOne":90})"));
    EXPECT_TRUE(store.Set("DataSettingSave", R"({"sound":false})"));
    EXPECT_EQ(store.Mode(), PrefMode::Locked);

    other.Unlock();
    // Nothing is saved at the moment of unlocking; the next Set finds the lock gone and writes the
    // held keys with its own: coins, settings and statistics, hence 3 keys.
    EXPECT_TRUE(store.Set("DataStatistics", R"({"playtimes":1})"));
    EXPECT_EQ(store.Mode(), PrefMode::Durable);
    EXPECT_TRUE(log.Contains(LogLevel::Info, "is gone; saved 3 keys"));
    // A second store has none of the first one's memory, so these values can only come from the
    // file.
    PrefStore reopened(folder.Path());
    EXPECT_EQ(reopened.Get("DataCoinSave"), R"({"kindOne":90})");
    EXPECT_EQ(reopened.Get("DataSettingSave"), R"({"sound":false})");
    EXPECT_EQ(reopened.Get("DataStatistics"), R"({"playtimes":1})");
}

// Adding to INT_MAX would overflow a signed int, which is undefined behaviour in C++. Each counter
// is therefore stored at its maximum and then raised once through the public calls.
TEST_F(SaveSafetyTest, CountersStopAtTheirMaximum) {
    constexpr int kMax = INT_MAX;
    const std::string max = std::to_string(kMax);
    Prefs().Set(DataStatistics::keyData,
                R"({"isRated":false,"playtimes":)" + max + R"(,"wintimes":)" + max + "}");
    Prefs().Set(DataGameUser::kUserKey,
                R"({"loginTime":1,"tipGifts":)" + max + R"(,"finishDailyTimes":)" + max + "}");
    Prefs().Set(DataGameUser::kCoinKey, R"({"kindOne":)" + max + "}");
    Prefs().Set(DataGameUser::kLoginKey, R"({"days":)" + max + "}");
    // One entry per game mode; the first belongs to mode 1, whose level is finished below.
    std::vector<int> stars(25, 0);
    stars[0] = kMax;
    Prefs().Set(DataGameProgress::kModeKey, ToJson(NewGameModes(ModeFamily::Normal)));
    Prefs().Set(DataGameProgress::kProgressKey, ToJson(stars));
    // Makes the services load the values just stored instead of keeping what they already hold.
    Restart();

    DataStatistics& statistics = *DataStatistics::Instance();
    statistics.StartBattle("Beginner");
    statistics.WinBattle("Beginner");
    EXPECT_EQ(statistics.playTimes(), kMax);
    EXPECT_EQ(statistics.winTimes(), kMax);
    DataGameUser& user = *DataGameUser::Instance();
    user.AddUserTipGifts(3);
    user.SetUserCoins(1);
    user.FinishDailyTimesPlus();
    user.AddContinuousLogin(true);
    EXPECT_EQ(user.GetDataGameUser().tipGifts, kMax);
    EXPECT_EQ(user.GetDataCoin().kindOne, kMax);
    EXPECT_EQ(user.GetDataGameUser().finishDailyTimes, 1); // past the last daily level
    EXPECT_EQ(user.GetDataContinuousLogin().days, 1);      // past the last day of the streak
    DataGameProgress& progress = *DataGameProgress::Instance();
    progress.SetGameModeLevelFinish(1, 1);
    EXPECT_EQ(progress.GetDataGameModeProgressList()[0], kMax);
    // The capped values must also survive being written and read back.
    Restart();
    EXPECT_EQ(DataStatistics::Instance()->playTimes(), kMax);
    EXPECT_EQ(DataGameUser::Instance()->GetDataCoin().kindOne, kMax);
}

} // namespace
} // namespace hex::data
