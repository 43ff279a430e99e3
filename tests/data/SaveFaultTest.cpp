// The store never loses or refuses progress to a file it cannot use as it is: a key table of
// another shape, a full disk, another program's write lock, a log of another database.
#include "DataTestFixture.h"
#include "FullDiskVfs.h"
#include "SaveDamage.h"
#include "app/SaveCommands.h"
#include "app/ShellScene.h"
#include "data/DataGameProgress.h"
#include "data/DataSetting.h"
#include "data/WinRecord.h"
#include "platform/engine/services/Log.h"
#include "platform/engine/services/PrefFile.h"

#include <gtest/gtest.h>
#include <sstream>

namespace hex::data {
namespace {

using engine::LogCapture;
using engine::LogLevel;
using engine::PrefMode;
using engine::PrefStore;
using testing::OtherProgram;

std::filesystem::path SaveFile(const testing::TempFolder& folder) {
    return folder / PrefStore::kFileName;
}

// Changes the first occurrence only. When `from` and `to` have equal length, the bytes after it
// keep their offsets, which a database file depends on. Returns void because ASSERT_NE needs that.
void ReplaceInFile(const std::filesystem::path& file, const std::string& from,
                   const std::string& to) {
    std::string bytes = testing::FileBytes(file);
    const auto at = bytes.find(from);
    ASSERT_NE(at, std::string::npos) << from;
    bytes.replace(at, from.size(), to);
    testing::WriteBytes(file, bytes);
}

TEST(PrefStore_UnusableTable, IsDamageLikeAnyOther) {
    struct Case {
        const char* name;
        const char* sql; // run on a new file; empty: a store's file with a changed byte
        bool keepsTheKey;
    };
    // `keepsTheKey` says whether DataCoinSave can still be rescued: a readable row exists in the
    // first and last case, while the view and the index leave no such row to read.
    const Case cases[] = {
        {"a table without its unique key",
         "CREATE TABLE prefs(key TEXT, value TEXT);"
         "INSERT INTO prefs VALUES('DataCoinSave', '{\"kindOne\":100}')",
         true},
        {"a view in its place",
         "CREATE TABLE other(key, value); CREATE VIEW prefs AS "
         "SELECT * FROM other",
         false},
        {"an index in its place",
         "CREATE TABLE other(key, value); CREATE INDEX prefs ON other(key)", false},
        {"one changed byte in the table's text", "", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testing::TempFolder folder;
        if (*c.sql) {
            OtherProgram(SaveFile(folder)).Run(c.sql);
        } else {
            // The store is a temporary and ends with this statement, before the file's bytes are
            // changed.
            PrefStore(folder.Path()).Set("DataCoinSave", R"({"kindOne":100})");
            // SQLite keeps the CREATE TABLE text in the file, so this one letter renames a column.
            // Both strings are 10 characters long, so nothing after them moves.
            ReplaceInFile(SaveFile(folder), "value TEXT", "valuf TEXT");
        }
        const std::string damaged = testing::FileBytes(SaveFile(folder));

        // The save commands read it as damaged; nothing is changed by looking.
        std::ostringstream out, errors;
        // Returns 1 for damage even when it can print the key, so the status and the output are
        // checked separately.
        EXPECT_EQ(app::DumpSave(folder.Path(), out, errors), 1) << errors.str();
        EXPECT_NE(errors.str().find("is damaged"), std::string::npos) << errors.str();
        EXPECT_EQ(out.str().find("kindOne") != std::string::npos, c.keepsTheKey) << out.str();
        EXPECT_TRUE(testing::FileBytes(SaveFile(folder)) == damaged);

        {
            LogCapture log;
            // Opening sets the damaged file aside byte for byte and carries readable keys into a
            // new one, so the store is Durable at once and takes writes. The block closes it
            // before the files are compared.
            PrefStore store(folder.Path());
            EXPECT_EQ(store.Mode(), PrefMode::Durable);
            EXPECT_TRUE(log.Contains(LogLevel::Error, "is damaged (the key table cannot be used"));
            EXPECT_EQ(store.Has("DataCoinSave"), c.keepsTheKey);
            EXPECT_TRUE(store.Set("DataStatistics", R"({"playtimes":1})"));
        }
        EXPECT_TRUE(testing::FileBytes(folder / "prefs.db.broken-1") == damaged);
        EXPECT_EQ(PrefStore(folder.Path()).Get("DataStatistics"), R"({"playtimes":1})");

        // Reset works on such a file too.
        testing::TempFolder again;
        // The first folder now holds a repaired save, so the damaged bytes go to a folder of their
        // own for the reset to meet.
        std::filesystem::copy_file(folder / "prefs.db.broken-1", SaveFile(again));
        std::istringstream yes("yes\n");
        std::ostringstream said;
        EXPECT_EQ(app::ResetSave(again.Path(), yes, said), 0) << said.str();
        EXPECT_TRUE(PrefStore(again.Path()).Entries().empty());
    }
}

TEST(PrefStore_FullDisk, WritesWaitInMemoryAndReachTheFileWhenSpaceReturns) {
    testing::TempFolder folder;
    // Declared before the store, so it is in place when the store opens its file and is destroyed
    // after it.
    testing::FullDiskVfs disk;
    PrefStore store(folder.Path());
    ASSERT_TRUE(store.Set("DataCoinSave", R"({"kindOne":100})"));
    disk.SetFull(true);
    LogCapture log;
    // Success here means the value is accepted, not that it is on disk; Mode and Problem tell the
    // difference.
    EXPECT_TRUE(store.Set("DataCoinSave", R"({"kindOne":90})"));
    EXPECT_EQ(store.Mode(), PrefMode::Unsaved);
    EXPECT_NE(store.Problem().find("full"), std::string::npos) << store.Problem();
    EXPECT_TRUE(log.Contains(LogLevel::Error, "keeping this run's changes in memory"));
    const std::pair<std::string_view, std::string_view> pairs[] = {{"DataGameModeSave", "[1]"},
                                                                   {"DataStatistics", "{}"}};
    EXPECT_TRUE(store.SetAll(pairs));
    EXPECT_TRUE(store.Delete("DataCoinSave"));
    EXPECT_EQ(store.Get("DataGameModeSave"), "[1]");
    // The argument is elapsed seconds. One whole interval makes a try due, which fails on the full
    // disk and starts the wait again.
    store.RetryWhenDue(PrefStore::kRetrySeconds);
    EXPECT_EQ(store.Mode(), PrefMode::Unsaved);
    EXPECT_GT(disk.FailedWrites(), 0);

    disk.SetFull(false);
    store.RetryWhenDue(PrefStore::kRetrySeconds / 2);
    EXPECT_EQ(store.Mode(), PrefMode::Unsaved) << "tried again only every few seconds";
    // The two halves add up to one interval, so this call tries the file and succeeds.
    store.RetryWhenDue(PrefStore::kRetrySeconds / 2);
    EXPECT_EQ(store.Mode(), PrefMode::Durable);
    // The 3 are DataCoinSave, DataGameModeSave and DataStatistics. The coin key was set and then
    // deleted yet counts once, and its deletion has to be written too.
    EXPECT_TRUE(log.Contains(LogLevel::Info, "can be written again; saved 3 keys"));
    PrefStore reopened(folder.Path());
    EXPECT_FALSE(reopened.Has("DataCoinSave"));
    EXPECT_EQ(reopened.Get("DataGameModeSave"), "[1]");
    EXPECT_EQ(reopened.Get("DataStatistics"), "{}");
}

// Space that returns after the last write of the run: the store's end writes it.
TEST(PrefStore_FullDisk, TheEndOfTheRunWritesWhatWasHeld) {
    testing::TempFolder folder;
    testing::FullDiskVfs disk;
    {
        PrefStore store(folder.Path());
        disk.SetFull(true);
        EXPECT_TRUE(store.Set("DataCoinSave", R"({"kindOne":90})"));
        // No retry is called after this, so only the store's destructor can write the held value.
        disk.SetFull(false);
    }
    EXPECT_EQ(PrefStore(folder.Path()).Get("DataCoinSave"), R"({"kindOne":90})");
}

class SaveFaultTest : public DataTest {};

// Six wins on a full disk: all six are there once space comes back, and the player was told.
TEST_F(SaveFaultTest, WinsOnAFullDiskAreKeptAndTheNoticeSaysWhy) {
    testing::FullDiskVfs disk;
    // Restart after the disk is in place, so the save is opened through it.
    Restart();
    app::BuildShellScene(GetEngine());
    host->Step();
    disk.SetFull(true);
    for (int level = 1; level <= 6; ++level)
        RecordWin(1, level, false, "Beginner");
    host->Step();
    EXPECT_EQ(host->TextOf("Canvas/SaveNotice/Text"),
              "Progress could not be saved (database or disk is full); trying again.");
    disk.SetFull(false);
    // A little over one interval, so the sum of the steps passes it and the retry comes due.
    host->StepSeconds(PrefStore::kRetrySeconds + 0.1f);
    EXPECT_EQ(Prefs().Mode(), PrefMode::Durable);
    EXPECT_EQ(host->Find("SaveNotice"), nullptr);
    Restart();
    for (int level = 1; level <= 6; ++level)
        EXPECT_EQ(DataGameProgress::Instance()->GetGameLevelData(1, level)->levelState,
                  LevelState::isFinish)
            << level;
    // `disk` ends with this test body while the fixture and its host live longer, so the host has
    // to go first.
    host.reset(); // its files use the disk's methods
}

// Another program holds the write lock: writes go on in memory at once, the player is told
// "saved when free", and everything reaches the file when the lock goes.
TEST_F(SaveFaultTest, AWriteLockHeldByAnotherProgramIsTheLockedModeNotAWait) {
    app::BuildShellScene(GetEngine());
    host->Step();
    OtherProgram other(SaveFile(folder));
    // Readers may go on under this lock, so it is only the writes below that fail to reach the
    // file.
    other.HoldWriteLock();
    DataSetting::Instance()->SetGameSound(false);
    RecordWin(1, 1, false, "Beginner");
    EXPECT_EQ(Prefs().Mode(), PrefMode::Locked);
    host->Step();
    EXPECT_EQ(host->TextOf("Canvas/SaveNotice/Text"),
              "Your save is in use by another program; saved when free.");
    // A write made while already Locked joins the held ones, and a retry that still meets the lock
    // keeps the mode.
    RecordWin(1, 2, false, "Beginner");
    host->StepSeconds(PrefStore::kRetrySeconds + 0.1f);
    EXPECT_EQ(Prefs().Mode(), PrefMode::Locked);

    other.Unlock();
    host->StepSeconds(PrefStore::kRetrySeconds + 0.1f);
    EXPECT_EQ(Prefs().Mode(), PrefMode::Durable);
    Restart();
    EXPECT_FALSE(DataSetting::Instance()->GetGameSound());
    for (int level : {1, 2})
        EXPECT_EQ(DataGameProgress::Instance()->GetGameLevelData(1, level)->levelState,
                  LevelState::isFinish)
            << level;
}

// The log of another database beside a save restored from a backup.
TEST(PrefStore_ForeignLog, IsSetAsideAndTheSaveKept) {
    testing::TempFolder restored;
    testing::TempFolder other;
    // Ends at once, leaving the save without a log of its own; copy_file below would fail if
    // prefs.db-wal were already there.
    PrefStore(restored.Path()).Set("DataStatistics", R"({"wintimes":540})");
    {
        PrefStore fresh(other.Path());
        fresh.Set("DataStatistics", R"({"wintimes":0})");
        // Copied while it is open: its log still holds the write.
        std::filesystem::copy_file(other / "prefs.db-wal", restored / "prefs.db-wal");
    }
    ASSERT_GT(std::filesystem::file_size(restored / "prefs.db-wal"), 32u);

    std::ostringstream out, errors;
    // The foreign log carries 0 and the save 540, so the number printed tells whether the log was
    // applied.
    EXPECT_EQ(app::DumpSave(restored.Path(), out, errors), 1);
    EXPECT_NE(out.str().find("540"), std::string::npos) << out.str();
    EXPECT_NE(errors.str().find("belongs to another database"), std::string::npos);

    // Read before the store opens, since opening moves the log to its .broken-1 name.
    const std::string log = testing::FileBytes(restored / "prefs.db-wal");
    LogCapture capture;
    PrefStore store(restored.Path());
    EXPECT_EQ(store.Get("DataStatistics"), R"({"wintimes":540})");
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "belongs to another database"));
    EXPECT_TRUE(testing::FileBytes(restored / "prefs.db-wal.broken-1") == log);
}

// The save's own log, left by a killed run, is the save's latest writes.
TEST(PrefStore_ForeignLog, TheSavesOwnLogIsKept) {
    testing::TempFolder folder;
    testing::TempFolder killed;
    {
        PrefStore store(folder.Path());
        store.Set("DataStatistics", R"({"wintimes":1})");
        store.Set("DataStatistics", R"({"wintimes":2})");
        // Both files are copied with the store still open and no write between them, as a kill
        // would leave them. Closing first would let SQLite fold the log into the file.
        std::filesystem::copy_file(SaveFile(folder), killed / "prefs.db");
        std::filesystem::copy_file(folder / "prefs.db-wal", killed / "prefs.db-wal");
    }
    LogCapture capture;
    EXPECT_EQ(PrefStore(killed.Path()).Get("DataStatistics"), R"({"wintimes":2})");
    EXPECT_FALSE(capture.Contains(LogLevel::Error, "another database"));
    EXPECT_FALSE(std::filesystem::exists(killed / "prefs.db-wal.broken-1"));
}

} // namespace
} // namespace hex::data
