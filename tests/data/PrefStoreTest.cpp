/*
 * Checks what PrefStore promises its callers: texts survive a reopen, a group of pairs is one
 * commit, and a folder or file it cannot use does not stop the game. Tests of persistence write in
 * an inner block, so that the first store is closed before a second one opens the same folder. The
 * engine tests reach the store through a TestHost. The failure tests put an obstacle in place and
 * start a LogCapture before they open the store, since the errors are logged while it opens.
 */
#include "platform/engine/services/PrefStore.h"

#include "platform/engine/services/Log.h"
#include "support/TempFolder.h"
#include "support/TestHost.h"
#include "platform/engine/services/Application.h"

#include <fstream>
#include <gtest/gtest.h>
#include <iterator>

namespace hex::engine {
namespace {

using testing::TempFolder;

// Reads in binary so that the bytes compare exactly. A missing file gives an empty text, which
// fails against the non-empty contents expected here.
std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), {}};
}

// Counts errors alone, so other log lines do not disturb the tests that expect exactly one.
int CountErrors(const LogCapture& log) {
    int count = 0;
    for (const auto& line : log.Lines())
        count += line.level == LogLevel::Error;
    return count;
}

TEST(PrefStore_Values, KeepEveryTextAcrossReopen) {
    TempFolder folder;
    const std::string big(200000, 'x');
    // The quotes and SQL in a key must be stored as plain data, and the empty text must not be
    // taken for a missing one. The text of 200000 characters is larger than the largest SQLite
    // page, so it has to span several.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"DataSettingSave", R"({"sound":true,"music":true})"},
        {"empty", ""},
        {"'; DROP TABLE prefs; --", "value with 'quotes' and \"doubles\""},
        {"unicode ключ", "значение ✓"},
        {"big", big},
    };
    {
        PrefStore store(folder.Path());
        ASSERT_TRUE(store.IsPersistent());
        for (const auto& [key, value] : cases)
            EXPECT_TRUE(store.Set(key, value));
    }
    PrefStore store(folder.Path());
    for (const auto& [key, value] : cases) {
        EXPECT_TRUE(store.Has(key)) << key;
        EXPECT_EQ(store.Get(key), value) << key;
    }
    // Catches extra entries, which the loop over the known keys would miss.
    EXPECT_EQ(store.Entries().size(), cases.size());
}

TEST(PrefStore_Values, EmptyTextIsPresentAndMissingKeyIsNot) {
    PrefStore store;
    store.Set("a", "");
    EXPECT_TRUE(store.Has("a"));
    EXPECT_EQ(store.Get("a"), "");
    EXPECT_FALSE(store.Has("b"));
    // An absent key gives no value at all, which is how a caller tells it from a stored empty
    // text.
    EXPECT_EQ(store.Get("b"), std::nullopt);
}

TEST(PrefStore_Values, SetReplacesAndDeleteRemoves) {
    TempFolder folder;
    {
        PrefStore store(folder.Path());
        store.Set("k", "1");
        store.Set("k", "2");
        store.Set("gone", "x");
        EXPECT_TRUE(store.Delete("gone"));
        // Deleting a key that does not exist counts as success.
        EXPECT_TRUE(store.Delete("never there"));
    }
    PrefStore store(folder.Path());
    EXPECT_EQ(store.Get("k"), "2");
    EXPECT_FALSE(store.Has("gone"));
    store.DeleteAll();
    EXPECT_TRUE(store.Entries().empty());
}

TEST(PrefStore_Values, EntriesAreOrderedByKey) {
    PrefStore store;
    // Added out of order, so a store that returned entries in the order of insertion would fail.
    store.Set("b", "2");
    store.Set("a", "1");
    store.Set("c", "3");
    using Entries = std::vector<std::pair<std::string, std::string>>;
    EXPECT_EQ(store.Entries(), (Entries{{"a", "1"}, {"b", "2"}, {"c", "3"}}));
}

TEST(PrefStore_Values, SetAllStoresEveryPairInOneCommit) {
    TempFolder folder;
    {
        PrefStore store(folder.Path());
        store.Set("DataGameModeSave", "old");
        // Taken after the first Set, so the difference below belongs to SetAll alone: three pairs
        // must raise the count by one, not three.
        std::uint64_t before = store.CommitCount();
        std::pair<std::string_view, std::string_view> pairs[] = {
            {"DataGameModeSave", "[1]"}, {"DataGameModeProgressSave", "[0]"}, {"empty", ""}};
        EXPECT_TRUE(store.SetAll(pairs));
        EXPECT_EQ(store.CommitCount(), before + 1);
        // An empty group succeeds too. It comes after the count was compared, so whether it
        // commits is left open.
        EXPECT_TRUE(store.SetAll({}));
    }
    PrefStore store(folder.Path());
    EXPECT_EQ(store.Get("DataGameModeSave"), "[1]");
    EXPECT_EQ(store.Get("DataGameModeProgressSave"), "[0]");
    EXPECT_EQ(store.Get("empty"), "");
}

TEST(PrefStore_Engine, OpensAtFirstUseInTheDataFolderSetBefore) {
    TempFolder folder;
    testing::TestHost host(testing::TestHost::Options{.dataFolder = folder / "given"});
    // Must come before the first GetPrefs call, which creates the file. It shows that starting the
    // host does not open the store.
    EXPECT_FALSE(std::filesystem::exists(folder / "given" / PrefStore::kFileName));
    PrefStore& prefs = host.GetEngine().GetPrefs();
    // A second call must return the same object, not open the file again.
    EXPECT_EQ(&host.GetEngine().GetPrefs(), &prefs);
    EXPECT_TRUE(prefs.IsPersistent());
    EXPECT_EQ(prefs.FilePath(), folder / "given" / PrefStore::kFileName);
}

TEST(PrefStore_Engine, EachTestHostHasAFolderOfItsOwn) {
    std::filesystem::path first;
    {
        testing::TestHost host;
        host.GetEngine().GetPrefs().Set("k", "v");
        // Copied out because the host and its folder are gone when the path is checked.
        first = host.DataFolder();
        EXPECT_EQ(host.GetEngine().GetApplication().PersistentDataPath(), first);
    }
    EXPECT_FALSE(std::filesystem::exists(first)) << "removed with its host";
    testing::TestHost other;
    EXPECT_NE(other.DataFolder(), first);
    EXPECT_FALSE(other.GetEngine().GetPrefs().Has("k"));
}

// Runs as root in CI, so the folder is made unwritable by putting a file where it must go.
TEST(PrefStore_Failure, UnwritableFolderFallsBackToMemoryWithOneError) {
    TempFolder folder;
    std::ofstream(folder / "blocker") << "a file, not a folder";
    LogCapture log;
    PrefStore store(folder / "blocker" / "data");
    EXPECT_FALSE(store.IsPersistent());
    EXPECT_EQ(CountErrors(log), 1);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "cannot write the data folder"));
    // The store must still take and return values in memory, so callers need no special handling
    // when the disk fails.
    EXPECT_TRUE(store.Set("k", "v"));
    EXPECT_EQ(store.Get("k"), "v");
}

TEST(PrefStore_Failure, FolderThatIsAFileFallsBackToMemory) {
    TempFolder folder;
    std::ofstream(folder / "data") << "x";
    LogCapture log;
    // Here the data folder's own path is the file, while in the test above the file stands in for
    // its parent.
    PrefStore store(folder / "data");
    EXPECT_FALSE(store.IsPersistent());
    EXPECT_EQ(CountErrors(log), 1);
}

TEST(PrefStore_Failure, FileThatIsNotADatabaseIsMovedAsideAndStartedAfresh) {
    TempFolder folder;
    const std::string garbage = "this is not a database, only some text that was left here\n";
    std::ofstream(folder / PrefStore::kFileName) << garbage;
    LogCapture log;
    {
        PrefStore store(folder.Path());
        // A file that could be replaced still leaves the store on disk, unlike the folder
        // failures, which fall back to memory.
        EXPECT_TRUE(store.IsPersistent());
        EXPECT_TRUE(log.Contains(LogLevel::Error, "is not a database"));
        EXPECT_TRUE(store.Entries().empty());
        store.Set("k", "v");
    }
    // The old bytes must be kept unchanged under the new name, so nothing the player had is
    // destroyed.
    EXPECT_EQ(ReadFile(folder / (std::string(PrefStore::kFileName) + ".broken-1")), garbage);
    // Opening again shows that the replacement is a real database on disk and is not taken for
    // broken in its turn.
    PrefStore reopened(folder.Path());
    EXPECT_EQ(reopened.Get("k"), "v");
}

TEST(PrefStore_Failure, SecondBrokenFileGetsItsOwnAsideName) {
    TempFolder folder;
    for (int round = 1; round <= 2; ++round) {
        // In the second round this overwrites the good database left by the first, whose store was
        // closed at the end of the loop body.
        std::ofstream(folder / PrefStore::kFileName, std::ios::trunc) << "garbage " << round;
        LogCapture log;
        PrefStore store(folder.Path());
        EXPECT_TRUE(store.IsPersistent());
    }
    // Both files must remain with their own contents: the second move may not overwrite the first.
    EXPECT_EQ(ReadFile(folder / "prefs.db.broken-1"), "garbage 1");
    EXPECT_EQ(ReadFile(folder / "prefs.db.broken-2"), "garbage 2");
}

} // namespace
} // namespace hex::engine
