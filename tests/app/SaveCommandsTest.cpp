/*
 * Exercises the three save commands on preference stores kept in throwaway folders. Each test
 * prepares a folder through PrefStore, TestHost or SetSave, or leaves it without a store, then
 * hands only the path to a command and judges the exit code, the streams and what is left on disk.
 * DumpSave also serves as the reader that shows what SetSave stored, so a broken dump fails the
 * set test as well.
 */
#include "app/SaveCommands.h"

#include "data/SaveDamage.h"
#include "data/DataGameProgress.h"
#include "data/DataGameUser.h"
#include "data/DataSetting.h"
#include "data/DataStatistics.h"
#include "platform/engine/services/PrefStore.h"
#include "support/TempFolder.h"
#include "support/TestHost.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <sys/stat.h>

namespace hex::app {
namespace {

using testing::TempFolder;

TEST(SaveCommands_Dump, PrintsEveryKeyAsOneJsonObject) {
    TempFolder folder;
    {
        // The inner block destroys the store before the dump starts, so the dump has to read what
        // reached the folder.
        engine::PrefStore store(folder.Path());
        store.Set("DataSettingSave", R"({"sound":true,"music":false})");
        store.Set("lastDT", R"("2024-05-01 10:20:30")");
        // A value that does not parse is still dumped, as a JSON string holding the raw text.
        // lastDT is itself a JSON string, so it comes out without a second layer of quotes.
        store.Set("broken", "{not json");
    }
    std::ostringstream out, errors;
    EXPECT_EQ(DumpSave(folder.Path(), out, errors), 0);
    auto dump = nlohmann::json::parse(out.str());
    EXPECT_EQ(dump,
              nlohmann::json::parse(R"({"DataSettingSave":{"sound":true,"music":false},)"
                                    R"("broken":"{not json","lastDT":"2024-05-01 10:20:30"})"));
}

// Stored compact; a value that is not JSON names its key and stores nothing at all.
TEST(SaveCommands_Set, StoresEachPairOrNothing) {
    // stored is the whole dump expected afterwards, and error is a fragment to look for. An empty
    // fragment is found in any text, so the successful row asks nothing of err.
    struct Case {
        std::vector<std::string> pairs;
        int code;
        std::string stored;
        std::string error;
    };
    for (const Case& c : {
             Case{{"DataCoinSave", R"({ "kindOne": 60 })", "RateCtrlSaveDate", "{}"}, 0,
                  R"({"DataCoinSave":{"kindOne":60},"RateCtrlSaveDate":{}})", ""},
             Case{{"DataCoinSave", "{}", "Bad", "{kindOne"}, 2, "{}", "--set-save Bad: not JSON"},
             Case{{"Lonely"}, 2, "{}", "KEY JSON pairs"},
         }) {
        TempFolder folder;
        std::ostringstream err;
        EXPECT_EQ(SetSave(folder.Path(), c.pairs, err), c.code) << c.pairs[0];
        EXPECT_NE(err.str().find(c.error), std::string::npos) << err.str();
        std::ostringstream out, errors;
        DumpSave(folder.Path(), out, errors);
        EXPECT_EQ(nlohmann::json::parse(out.str()), nlohmann::json::parse(c.stored)) << c.pairs[0];
    }
}

TEST(SaveCommands_Dump, ShowsTheKeysOfTheStoresOnceCreated) {
    TempFolder folder;
    {
        testing::TestHost host(testing::TestHost::Options{.dataFolder = folder.Path()});
        // No setter is called on the four stores. Creating them is enough to put their defaults on
        // disk.
        data::DataSetting::Instance();
        data::DataStatistics::Instance();
        data::DataGameProgress::Instance();
        data::DataGameUser::Instance();
    }
    std::ostringstream out, errors;
    ASSERT_EQ(DumpSave(folder.Path(), out, errors), 0);
    // ordered_json keeps the keys in the order they were printed, so the comparison below also
    // proves sorted output. Plain json would sort them itself and hide a wrong order.
    auto dump = nlohmann::ordered_json::parse(out.str());
    std::vector<std::string> keys;
    for (const auto& [key, value] : dump.items())
        keys.push_back(key);
    EXPECT_EQ(keys, (std::vector<std::string>{
                        "DataCoinSave", "DataContinuousLoginSave", "DataFBShareSave",
                        "DataGameModeLockSave", "DataGameModeProgressSave", "DataGameModeSave",
                        "DataGameUserSave", "DataSettingSave", "DataStatistics",
                        "RotateDataGameModeProgressSave", "RotateDataGameModeSaveName"}));
    EXPECT_EQ(dump["DataGameModeSave"].size(), 25u);
    EXPECT_EQ(dump["DataGameModeSave"][8]["gameModeName"], "knight");
    EXPECT_EQ(dump["DataCoinSave"]["kindOne"], 5);
}

TEST(SaveCommands_Dump, MissingStoreIsEmptyAndNotCreated) {
    TempFolder folder;
    std::ostringstream out, errors;
    EXPECT_EQ(DumpSave(folder / "nothing here", out, errors), 0);
    EXPECT_EQ(out.str(), "{}\n");
    // Reading must not leave a folder behind, even though the dump succeeds with an empty object.
    EXPECT_FALSE(std::filesystem::exists(folder / "nothing here"));
}

TEST(SaveCommands_Dump, ChangesNothingAndSaysWhenTheSaveIsDamaged) {
    struct Case {
        const char* name;
        int code;
    };
    // Only damage changes the exit code. A file that is read-only or locked by another program
    // must still be dumped with code 0.
    for (const Case& c : {Case{"damaged", 1}, Case{"read-only", 0}, Case{"locked", 0}}) {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        const auto file = folder / engine::PrefStore::kFileName;
        {
            engine::PrefStore store(folder.Path());
            store.Set("DataCoinSave", R"({"kindOne":100})");
            // The value repeats the letter that ScramblePageOf is given, which aims the damage at
            // this entry, while DataCoinSave must still come back intact.
            store.Set("long", std::string(40000, 'Z'));
        }
        // Declared outside the branches so that the lock is held until the end of the iteration,
        // through the dump. It stays empty in the other two cases.
        std::optional<testing::OtherProgram> other;
        // name is a C string, so one side is wrapped in std::string to compare the text and not
        // the pointers.
        if (c.name == std::string("damaged"))
            testing::ScramblePageOf(file, 'Z');
        else if (c.name == std::string("read-only"))
            ::chmod(file.c_str(), 0444);
        else
            other.emplace(file).Lock();
        // Taken after the damage, so the later comparison covers only what the dump itself does to
        // the file.
        const std::string before = testing::FileBytes(file);

        std::ostringstream out, errors;
        EXPECT_EQ(DumpSave(folder.Path(), out, errors), c.code);
        EXPECT_EQ(testing::FileBytes(file), before);
        EXPECT_FALSE(std::filesystem::exists(folder / "prefs.db.broken-1"));
        // The false argument turns off exceptions: unreadable output becomes a discarded value,
        // and the assertion can then show the text.
        auto dump = nlohmann::json::parse(out.str(), nullptr, false);
        ASSERT_FALSE(dump.is_discarded()) << out.str();
        EXPECT_EQ(dump["DataCoinSave"]["kindOne"], 100);
        // Both sides are booleans, so the loss must be reported in the damaged case and must be
        // absent in the others.
        EXPECT_EQ(errors.str().find("lost: \"long\"") != std::string::npos, c.code == 1);
        ::chmod(file.c_str(), 0644);
    }
}

TEST(SaveCommands_Dump, DeepNestingIsPrintedAsText) {
    TempFolder folder;
    // Well-formed JSON, 200,000 levels deep against the limit of 256 named in the message, so it
    // must come back as a string of the same 400,000 characters.
    const std::string deep = std::string(200000, '[') + std::string(200000, ']');
    engine::PrefStore(folder.Path()).Set("deep", deep);
    std::ostringstream out, errors;
    EXPECT_EQ(DumpSave(folder.Path(), out, errors), 0);
    auto dump = nlohmann::json::parse(out.str(), nullptr, false);
    ASSERT_FALSE(dump.is_discarded());
    EXPECT_EQ(dump["deep"], deep);
    EXPECT_NE(errors.str().find("nests deeper than 256 levels"), std::string::npos);
}

TEST(SaveCommands_Reset, DeletesOnlyAfterYes) {
    struct Case {
        const char* answer;
        int code;
        bool kept;
    };
    // Only the plain answer yes deletes. The empty text stands for input that ends without an
    // answer, and the third row differs in both case and extra words.
    for (const Case& c : {Case{"no\n", 1, true}, Case{"", 1, true}, Case{"YES please\n", 1, true},
                          Case{"yes\n", 0, false}}) {
        TempFolder folder;
        engine::PrefStore(folder.Path()).Set("DataCoinSave", "{}");
        std::istringstream in(c.answer);
        std::ostringstream out, errors;
        EXPECT_EQ(ResetSave(folder.Path(), in, out), c.code) << c.answer;
        EXPECT_NE(out.str().find("Type yes to confirm"), std::string::npos);
        // A new store is opened on the folder, so the check sees the state on disk after the
        // command.
        EXPECT_EQ(engine::PrefStore(folder.Path()).Has("DataCoinSave"), c.kept) << c.answer;
    }
}

} // namespace
} // namespace hex::app
