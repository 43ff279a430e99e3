/*
 * Checks how progress through the game's 25 modes is loaded, repaired, changed and saved, for a
 * normal and a rotate family kept under separate keys. A test typically puts text into the
 * preference store, lets the first `Progress()` of a run load it, then compares the held lists
 * with the stored text. `Restart` ends a run, so the next load finds what reached the store.
 * Stored text therefore has to be in place before that first `Progress()`. Mode and level ids
 * start at 1 while list positions start at 0, so mode 2 is entry 1.
 */
#include "data/DataGameProgress.h"

#include "data/DataTestFixture.h"
#include "data/GameSaveData.h"
#include "platform/engine/services/Log.h"

#include <functional>
#include <numeric>

namespace hex::data {
namespace {

using engine::LogCapture;
using engine::LogLevel;

// A row holds no id: its position plus one is the mode's id, so the order of the table matters as
// much as its text.
struct Row {
    const char* name;
    const char* desc;
    // From the fourth mode on, the number in this text grows by the level count of the mode
    // before: mode 15 has 720 and 100 levels, so mode 16 has 820.
    const char* unlock;
    int levels;
};

// The mode table as the saved text must show it, written out independently of the code.
const std::vector<Row> kTable = {
    {"Beginner", "block 3 to 5 levels", "0 To Unlock", 60},
    {"Steady", "block 5 to 6 levels", "0 To Unlock", 60},
    {"Proceed", "block 3 to 6 levels", "0 To Unlock", 60},
    {"Colorful", "block 3 to 6 levels", "60 To Unlock", 60},
    {"Proficient", "block 6 to 7 levels", "120 To Unlock", 60},
    {"Champion", "block 7 to 8 levels", "180 To Unlock", 60},
    {"Honor", "block 8 to 9 levels", "240 To Unlock", 60},
    {"Leader", "block 9 to 10 levels", "300 To Unlock", 60},
    {"knight", "block 6 to 10 levels", "360 To Unlock", 60},
    {"Steady B", "block 7 to 10 levels", "420 To Unlock", 60},
    {"Colorful B", "block 7 to 10 levels", "480 To Unlock", 60},
    {"Infatuation 5", "block 5 levels", "540 To Unlock", 60},
    {"Infatuation 6", "block 6 levels", "600 To Unlock", 60},
    {"Infatuation 7", "block 7 levels", "660 To Unlock", 60},
    {"Infatuation", "block 6 to 7 levels", "720 To Unlock", 100},
    {"Expert", "block 7 to 8 levels", "820 To Unlock", 100},
    {"Proceed B", "block 5 to 9 levels", "920 To Unlock", 100},
    {"Proficient B", "block 5 to 9 levels", "1020 To Unlock", 100},
    {"Super Hero", "block 8 to 9 levels", "1120 To Unlock", 100},
    {"Honor B", "block 9 to 10 levels", "1220 To Unlock", 100},
    {"Leader B", "block 10 to 11 levels", "1320 To Unlock", 100},
    {"Colorful C", "block 8 to 11 levels", "1420 To Unlock", 100},
    {"Proficient C", "block 8 to 11 levels", "1520 To Unlock", 100},
    {"Ziza-Designer", "block 6 to 11 levels", "1620 To Unlock", 80},
    {"Ziza-Artist", "block 6 to 12 levels", "1700 To Unlock", 100},
};

// The saved text of a fresh mode: level 1 open, the others locked.
std::string FreshModeText(int id, bool locked) {
    // Ids run from 1 to 25 here; `operator[]` does not check, so any other id would index outside
    // the table.
    const Row& row = kTable[static_cast<std::size_t>(id - 1)];
    // The keys stand in the order of the saved text, because the tests compare whole strings and a
    // reordered key would fail even though the JSON means the same.
    std::string text = "{\"id\":" + std::to_string(id) + ",\"gameModeName\":\"" + row.name +
                       "\",\"gameDesc\":\"" + row.desc + "\",\"gameToUnLockDesc\":\"" + row.unlock +
                       "\",\"isLock\":" + (locked ? "true" : "false") + ",\"levels\":[";
    for (int level = 1; level <= row.levels; ++level) {
        // Wrapping the literal in a string is what makes `+` join text, since two plain literals
        // cannot be added. Level 1 gives {"id":1,"levelState":1}, and level 2 gives the same shape
        // with a leading comma and state 0.
        text += (level > 1 ? "," : "") + std::string("{\"id\":") + std::to_string(level) +
                ",\"levelState\":" + (level == 1 ? "1" : "0") + "}";
    }
    return text + "],\"levelNum\":" + std::to_string(row.levels) + "}";
}

// The predicate decides `isLock` for each id, so one builder serves both families. It has no
// effect on the levels: a locked mode still has its level 1 open.
std::string FamilyText(const std::function<bool(int id)>& locked) {
    std::string text = "[";
    for (int id = 1; id <= 25; ++id)
        text += (id > 1 ? "," : "") + FreshModeText(id, locked(id));
    return text + "]";
}

const std::string kTwentyFiveZeros = "[0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0]";

class DataGameProgressTest : public DataTest {
protected:
    // The first call in a run loads or creates the records, which is why some tests call it and
    // ignore the result. After a `Restart` the tests fetch the object again instead of using an
    // earlier reference.
    DataGameProgress& Progress() { return *DataGameProgress::Instance(); }

    // Stores a list of modes made from the table, with `finished` levels finished in order
    // per mode (the next one open) and the first ten modes open, as a game leaves them.
    void StoreModes(const char* key, int count, const std::vector<int>& finished) {
        // `count` cuts the list short to imitate a smaller save. `finished` may not have more
        // entries than `count`, because the loop below indexes the modes by it.
        std::vector<DataGameModeSave> modes = NewGameModes(ModeFamily::Normal);
        modes.resize(static_cast<std::size_t>(count));
        for (std::size_t m = 0; m < modes.size() && m < 10; ++m)
            modes[m].isLock = false;
        // With 5 of 60 levels finished, levels 1 to 5 are marked and index 5, which is level 6, is
        // opened. With 0 finished, level 1 is the open one. With 60 of 60 there is no next level,
        // and the size check keeps the index inside the list.
        for (std::size_t m = 0; m < finished.size(); ++m) {
            auto& levels = modes[m].levels;
            for (int l = 0; l < finished[m]; ++l)
                levels[static_cast<std::size_t>(l)].levelState = LevelState::isFinish;
            if (static_cast<std::size_t>(finished[m]) < levels.size())
                levels[static_cast<std::size_t>(finished[m])].levelState = LevelState::unLock;
        }
        // The progress list has its own key and is not written here, so a test can leave it absent
        // or store one that disagrees with the levels.
        Prefs().Set(key, ToJson(modes));
    }
};

TEST_F(DataGameProgressTest, FirstRunWritesEveryKeyAsPinned) {
    // Creating the object on an empty store is the whole action under test; it must write its
    // records without a call to `Save`.
    Progress();
    EXPECT_EQ(Prefs().Get("DataGameModeLockSave"),
              R"({"normalLock":false,"dailyLock":false,"rotateLock":true})");
    // Modes 1 to 3 open by the table, 4 to 10 by OpenTenMode.
    EXPECT_TRUE(Prefs().Get("DataGameModeSave") == FamilyText([](int id) { return id > 10; }));
    EXPECT_EQ(Prefs().Get("DataGameModeProgressSave"), kTwentyFiveZeros);
    EXPECT_TRUE(Prefs().Get("RotateDataGameModeSaveName") ==
                FamilyText([](int id) { return id > 1; }));
    EXPECT_EQ(Prefs().Get("RotateDataGameModeProgressSave"), kTwentyFiveZeros);
    const std::string start =
        R"([{"id":1,"gameModeName":"Beginner","gameDesc":"block 3 to 5 levels",)"
        R"("gameToUnLockDesc":"0 To Unlock","isLock":false,"levels":[{"id":1,"levelState":1},)"
        R"({"id":2,"levelState":0},)";
    // This literal does not pass through `FreshModeText`, so a mistake shared by the helper and
    // the table would still show up here.
    EXPECT_EQ(Prefs().Get("DataGameModeSave")->substr(0, start.size()), start);
}

// The total follows from the table: 14 modes of 60 levels, one of 80 and ten of 100 give 840 + 80
// + 1000 = 1920.
TEST_F(DataGameProgressTest, FirstRunFamiliesHold1920LevelsEach) {
    DataGameProgress& progress = Progress();
    for (auto* family : {&progress.GetDataGameModeList(), &progress.GetRotateDataGameModeList()}) {
        ASSERT_EQ(family->size(), 25u);
        int levels = 0;
        for (const DataGameModeSave& mode : *family)
            levels += static_cast<int>(mode.levels.size());
        EXPECT_EQ(levels, 1920);
    }
    EXPECT_TRUE(progress.GetDataGameModeLock().rotateLock);
}

// An absent list has to survive the round trip as the text "null" and must not be taken for 25
// zeros. The next load counts the finished levels instead, which gives 60 and 3 for the first two
// modes.
TEST_F(DataGameProgressTest, SaveWritesNullForAProgressListNotLoadedAndTheNextStartRebuildsIt) {
    StoreModes("DataGameModeSave", 25, {60, 3});
    Prefs().Set("DataGameModeProgressSave", "[60,3]");
    // Emptying the member stands for a list that was not loaded. It comes after the load, which
    // would otherwise fill the list again.
    Progress().dataGameModeProgressSave.reset();
    Progress().Save();
    EXPECT_EQ(Prefs().Get("DataGameModeProgressSave"), "null");
    Restart();
    std::vector<int> expected(25, 0);
    expected[0] = 60;
    expected[1] = 3;
    EXPECT_EQ(Progress().GetDataGameModeProgressList(), expected);
    EXPECT_EQ(Prefs().Get("DataGameModeProgressSave"), ToJson(expected));
}

// A save of ten modes is extended, not replaced, and its progress list is counted afresh. The
// stored ones differ from the levels on purpose: mode 1 must come out as 60 and mode 3 as 0, so a
// list that was merely padded would fail.
TEST_F(DataGameProgressTest, OlderSaveOfTenModesGainsTheRestAndARebuiltProgressList) {
    // Mode 1 wholly finished, mode 2 up to level 5, mode 7 up to level 12; a stale list.
    std::vector<int> finished = {60, 5, 0, 0, 0, 0, 12};
    StoreModes("DataGameModeSave", 10, finished);
    // The copy is taken before the load, which rewrites this key with 25 modes.
    std::string storedTen = *Prefs().Get("DataGameModeSave");
    Prefs().Set("DataGameModeProgressSave", "[1,1,1,1,1,1,1,1,1,1]");

    DataGameProgress& progress = Progress();
    ASSERT_EQ(progress.GetDataGameModeList().size(), 25u);
    std::vector<int> expected(25, 0);
    std::copy(finished.begin(), finished.end(), expected.begin());
    EXPECT_EQ(progress.GetDataGameModeProgressList(), expected);
    EXPECT_EQ(Prefs().Get("DataGameModeProgressSave"), ToJson(expected));
    // The stored ten come first as they were; the new fifteen are fresh and locked.
    std::string saved = *Prefs().Get("DataGameModeSave");
    // (The stored list's closing bracket is where the new modes follow.)
    EXPECT_TRUE(saved.compare(0, storedTen.size() - 1, storedTen, 0, storedTen.size() - 1) == 0);
    // Each new mode must appear as its exact fresh text, with level 1 open inside a locked mode.
    for (int id = 11; id <= 25; ++id)
        EXPECT_NE(saved.find(FreshModeText(id, true)), std::string::npos) << id;
    EXPECT_EQ(progress.GetGameModeName(25), "Ziza-Artist");
}

// A complete save is taken as it stands. The levels would count to 60, 0 and 7, so a list of twos
// can only remain if nothing recounts it.
TEST_F(DataGameProgressTest, SaveOfTwentyFiveModesIsLeftAlone) {
    StoreModes("DataGameModeSave", 25, {60, 0, 7});
    std::string stored = *Prefs().Get("DataGameModeSave");
    Prefs().Set("DataGameModeProgressSave", ToJson(std::vector<int>(25, 2)));
    Progress();
    EXPECT_TRUE(Prefs().Get("DataGameModeSave") == stored);
    EXPECT_EQ(Prefs().Get("DataGameModeProgressSave"), ToJson(std::vector<int>(25, 2)))
        << "a stored list is kept, not recounted";
}

// Loading and saving may commit only when the stored content is wrong, not when it is merely
// written differently. The cases share one folder, so each starts from what the one before left in
// the store.
TEST_F(DataGameProgressTest, AStartWritesOnlyWhatItRepairs) {
    struct Case {
        const char* what;
        // Changes the stored text of the normal family ({modes, progress}).
        std::function<void(std::string& modes, std::string& progress)> change;
        bool repaired;
    };
    const std::vector<Case> cases = {
        {"nothing changed", [](std::string&, std::string&) {}, false},
        {"another layout of the same lists",
         [](std::string& modes, std::string& progress) {
             // Puts a space after each comma, so "[0,0,0]" becomes "[0, 0, 0]" with the same
             // values. The search goes on at `at + 2`, past the comma and the new space: the comma
             // at 2 is followed by the one now at 5.
             for (std::string* text : {&modes, &progress})
                 for (std::size_t at = text->find(','); at != std::string::npos;
                      at = text->find(',', at + 2))
                     text->insert(at + 1, " ");
         },
         false},
        {"a value of the wrong kind",
         [](std::string& modes, std::string&) {
             // The 14 characters are the length of the searched text, and the first match belongs
             // to mode 1. The text contains no comma, so it is still found in the spaced layout
             // that the case before leaves behind.
             modes.replace(modes.find("\"isLock\":false"), 14, "\"isLock\":\"no\"");
         },
         true},
        {"a short progress list", [](std::string&, std::string& progress) { progress = "[0]"; },
         true},
        {"a mode locked that opens by itself",
         [](std::string& modes, std::string&) {
             // Mode 1 is open in a fresh save, so a stored lock on it counts as damage and is
             // undone by the load.
             modes.replace(modes.find("\"isLock\":false"), 14, "\"isLock\":true");
         },
         true},
    };
    for (const Case& c : cases) {
        // Makes sure that all records exist, then ends the run, so the text edited below is
        // complete and no loaded object holds an older state of it.
        Progress();
        Restart();
        std::string modes = *Prefs().Get(DataGameProgress::kModeKey);
        std::string progress = *Prefs().Get(DataGameProgress::kProgressKey);
        c.change(modes, progress);
        Prefs().SetAll(std::vector<std::pair<std::string_view, std::string_view>>{
            {DataGameProgress::kModeKey, modes}, {DataGameProgress::kProgressKey, progress}});
        Restart();

        // The count is taken before the first `Progress()` of this run, so commits made by the
        // load itself are included as well as those of the two saves.
        const std::uint64_t writes = Prefs().CommitCount();
        Progress().Save();
        Progress().SaveRotate();
        // A repair may take any number of commits above zero, but an intact save must cause none,
        // even when both families are saved explicitly.
        if (c.repaired) {
            EXPECT_GT(Prefs().CommitCount(), writes) << c.what;
            EXPECT_TRUE(Prefs().Get(DataGameProgress::kModeKey) ==
                        ToJson(Progress().GetDataGameModeList()))
                << c.what;
        } else {
            EXPECT_EQ(Prefs().CommitCount(), writes) << c.what;
            EXPECT_TRUE(Prefs().Get(DataGameProgress::kModeKey) == modes) << c.what;
            EXPECT_EQ(Prefs().Get(DataGameProgress::kProgressKey), progress) << c.what;
        }
        // No case contains a finished level, so whichever path was taken the list ends as 25
        // zeros.
        EXPECT_EQ(Progress().GetDataGameModeProgressList(), std::vector<int>(25, 0)) << c.what;
        Restart();
    }
}

// No progress list is stored, so it is counted from the levels. The three entries cover the three
// mode sizes in the table, each finished to its last level.
TEST_F(DataGameProgressTest, RebuiltListGivesAFinishedModeItsLevelCount) {
    std::vector<int> finished(25, 0);
    finished[0] = 60;   // 60 levels
    finished[14] = 100; // 100 levels
    finished[23] = 80;  // 80 levels
    StoreModes("DataGameModeSave", 25, finished);
    EXPECT_EQ(Progress().GetDataGameModeProgressList(), finished);
}

TEST_F(DataGameProgressTest, OddFamilyListsAreKeptAsideAndRebuiltWithTheirProgress) {
    // Every list has mode 1's first level finished where it has a mode 1 at all.
    auto withModes = [](int count) {
        // Starts from the 25 table modes, repeats the last one while the list is too short, and
        // then cuts it to size: 30 gives five extra copies of mode 25, and 3 keeps modes 1 to 3.
        // `count` must be at least 1, because mode 1 is changed afterwards.
        std::vector<DataGameModeSave> modes = NewGameModes(ModeFamily::Normal);
        while (static_cast<int>(modes.size()) < count)
            modes.push_back(modes.back());
        modes.resize(static_cast<std::size_t>(count));
        modes[0].levels[0].levelState = LevelState::isFinish;
        return ToJson(modes);
    };
    std::vector<DataGameModeSave> levelless = NewGameModes(ModeFamily::Normal);
    levelless[0].levels[0].levelState = LevelState::isFinish;
    // Index 4 is mode 5, the same mode that is played at the end of each case to show that its
    // levels are back.
    levelless[4].levels.clear();
    struct Case {
        const char* name;
        std::string text;
        int finishedInMode1;
    };
    const Case cases[] = {
        {"elements that do not decode", "[true]", 0},
        {"one mode", withModes(1), 1},
        {"three modes", withModes(3), 1},
        {"twelve modes", withModes(12), 1},
        {"thirty modes", withModes(30), 1},
        {"a mode without levels", ToJson(levelless), 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clearing the store also removes the ".broken" copy of the case before, which could
        // otherwise satisfy the check for this one.
        Prefs().DeleteAll();
        Prefs().Set("DataGameModeSave", c.text);
        Restart();
        // The capture has to exist before the load, because the message is logged while the object
        // is created.
        LogCapture log;
        DataGameProgress& progress = Progress();
        EXPECT_TRUE(log.Contains(LogLevel::Error, "do not match the mode table"));
        // The original text is kept byte for byte under a second key, while the main key gets the
        // rebuilt list.
        EXPECT_EQ(Prefs().Get("DataGameModeSave.broken"), c.text);
        const std::vector<DataGameModeSave>& modes = progress.GetDataGameModeList();
        ASSERT_EQ(modes.size(), 25u);
        for (std::size_t i = 0; i < modes.size(); ++i) {
            EXPECT_EQ(modes[i].id, static_cast<int>(i) + 1);
            EXPECT_EQ(static_cast<int>(modes[i].levels.size()), GameModeTable()[i].levelNum);
        }
        EXPECT_EQ(modes[0].levels[0].levelState == LevelState::isFinish, c.finishedInMode1 == 1);
        // The store holds no progress list here, so this number is counted from the rebuilt levels
        // and shows that the finished level was carried over.
        EXPECT_EQ(progress.GetDataGameModeProgressList()[0], c.finishedInMode1);
        EXPECT_EQ(Prefs().Get("DataGameModeSave"), ToJson(modes));
        // Every mode of the table can be played.
        progress.SetGameModeLevelFinish(5, 1);
        EXPECT_EQ(progress.GetGameLevelData(5, 1)->levelState, LevelState::isFinish);
    }
}

// Entries that are present win over the levels, and only the missing ones are counted. The 9 and 8
// stay although modes 1 and 2 have no finished level, and mode 20 gets its 4 from the levels.
TEST_F(DataGameProgressTest, ShortProgressListIsPaddedFromTheLevels) {
    std::vector<int> finished(25, 0);
    finished[19] = 4;
    StoreModes("DataGameModeSave", 25, finished);
    Prefs().Set("DataGameModeProgressSave", "[9,8]");
    LogCapture log;
    std::vector<int> expected = finished;
    expected[0] = 9;
    expected[1] = 8;
    EXPECT_EQ(Progress().GetDataGameModeProgressList(), expected);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "has 2 entries for 25 modes"));
    EXPECT_EQ(Prefs().Get("DataGameModeProgressSave"), ToJson(expected));
}

// Finishing a level and opening the next are separate calls. Level 3 stays locked to the end, even
// after the restart, because level 2 is finished but `OpenNextLevel(2, 2)` is not called.
TEST_F(DataGameProgressTest, FinishingALevelCountsOnceAndOpensTheNext) {
    DataGameProgress& progress = Progress();
    progress.SetGameModeLevelFinish(2, 1);
    progress.OpenNextLevel(2, 1);
    EXPECT_EQ(progress.GetGameLevelData(2, 1)->levelState, LevelState::isFinish);
    EXPECT_EQ(progress.GetGameLevelData(2, 2)->levelState, LevelState::unLock);
    EXPECT_EQ(progress.GetGameLevelData(2, 3)->levelState, LevelState::isLock);
    EXPECT_EQ(progress.GetDataGameModeProgressList()[1], 1);

    // Replaying a finished level changes nothing, so nothing is written.
    std::uint64_t writes = Prefs().CommitCount();
    progress.SetGameModeLevelFinish(2, 1);
    EXPECT_EQ(progress.GetDataGameModeProgressList()[1], 1);
    EXPECT_EQ(Prefs().CommitCount(), writes);
    // A finished next level stays finished.
    progress.SetGameModeLevelFinish(2, 2);
    // Opening must not lower a state: level 2 is already finished, and setting it to `unLock`
    // would lose that.
    progress.OpenNextLevel(2, 1);
    EXPECT_EQ(progress.GetGameLevelData(2, 2)->levelState, LevelState::isFinish);

    Restart();
    EXPECT_EQ(Progress().GetDataGameModeProgressList()[1], 2);
    EXPECT_EQ(Progress().GetGameLevelData(2, 3)->levelState, LevelState::isLock);
    EXPECT_EQ(Progress().GetRotateGameLevelData(2, 1)->levelState, LevelState::unLock)
        << "the rotate family is apart";
}

// The same ids exist in both families, so each step is checked on the rotate side and mode 1's
// count on the normal side must stay 0. Opening mode 2 leaves mode 3 locked.
TEST_F(DataGameProgressTest, RotateFamilyFinishesAndOpensOnItsOwn) {
    DataGameProgress& progress = Progress();
    progress.SetRotateGameModeLevelFinish(1, 1);
    progress.OpenRotateNextLevel(1, 1);
    progress.OpenRotateGameMode(2);
    EXPECT_EQ(progress.GetRotateDataGameModeProgressList()[0], 1);
    EXPECT_EQ(progress.GetDataGameModeProgressList()[0], 0);
    EXPECT_FALSE(progress.GetRotateGameModeData(2)->isLock);
    EXPECT_TRUE(progress.GetRotateGameModeData(3)->isLock);
    EXPECT_EQ(progress.GetRotateGameModeName(9), "knight");
    Restart();
    EXPECT_EQ(Progress().GetRotateGameLevelData(1, 2)->levelState, LevelState::unLock);
    EXPECT_FALSE(Progress().GetRotateGameModeData(2)->isLock);
}

TEST_F(DataGameProgressTest, LastLevelHasNoNextAndWritesNothing) {
    struct Case {
        int mode;
        int lastLevel;
    };
    DataGameProgress& progress = Progress();
    // One mode for each level count in the table: 60, 80 and 100.
    for (const Case& c : {Case{1, 60}, Case{24, 80}, Case{15, 100}}) {
        // Opening from the level before last must still work, which places the limit exactly at
        // the last level: 59 opens 60, and 60 opens nothing.
        progress.OpenNextLevel(c.mode, c.lastLevel - 1);
        EXPECT_EQ(progress.GetGameLevelData(c.mode, c.lastLevel)->levelState, LevelState::unLock);
        EXPECT_EQ(progress.GetGameLevelData(c.mode, c.lastLevel + 1), nullptr) << c.mode;
        std::uint64_t writes = Prefs().CommitCount();
        std::optional<std::string> before = Prefs().Get("DataGameModeSave");
        progress.SetGameModeLevelFinish(c.mode, c.lastLevel);
        // Finishing changes both a level and its mode's count, yet the commit count rises by
        // exactly one.
        EXPECT_EQ(Prefs().CommitCount(), writes + 1);
        progress.OpenNextLevel(c.mode, c.lastLevel);
        EXPECT_EQ(Prefs().CommitCount(), writes + 1) << "mode " << c.mode;
        EXPECT_TRUE(Prefs().Get("DataGameModeSave") != before);
    }
}

TEST_F(DataGameProgressTest, OpeningModesAndTheRotateFamily) {
    DataGameProgress& progress = Progress();
    // Mode 11 is the first one past the ten that a fresh save leaves open.
    EXPECT_TRUE(progress.GetGameModeData(11)->isLock);
    progress.OpenGameMode(11);
    EXPECT_FALSE(progress.GetGameModeData(11)->isLock);

    std::uint64_t writes = Prefs().CommitCount();
    // Names are matched exactly, so "Rotate" and the empty name do nothing. The normal and daily
    // locks are already off, so naming them changes nothing and causes no commit.
    for (const char* name : {"normal", "daily", "Rotate", ""})
        progress.UnlockGameMode(name);
    EXPECT_EQ(Prefs().CommitCount(), writes);
    EXPECT_TRUE(progress.GetDataGameModeLock().rotateLock);
    progress.UnlockGameMode("rotate");
    EXPECT_EQ(Prefs().Get("DataGameModeLockSave"),
              R"({"normalLock":false,"dailyLock":false,"rotateLock":false})");

    Restart();
    EXPECT_FALSE(Progress().GetDataGameModeLock().rotateLock);
    EXPECT_FALSE(Progress().GetGameModeData(11)->isLock);
    EXPECT_TRUE(Progress().GetGameModeData(12)->isLock);
}

// Ids just outside the range on both sides are tried. Readers answer with null or an empty name,
// so callers have to check the pointer before using it.
TEST_F(DataGameProgressTest, IdsOutsideTheFamiliesReadAsNothingAndChangeNothing) {
    DataGameProgress& progress = Progress();
    EXPECT_EQ(progress.GetGameModeName(26), "");
    EXPECT_EQ(progress.GetGameModeData(26), nullptr);
    EXPECT_EQ(progress.GetGameModeData(0), nullptr);
    EXPECT_EQ(progress.GetRotateGameModeName(26), "");
    EXPECT_EQ(progress.GetGameLevelData(1, 61), nullptr);
    EXPECT_EQ(progress.GetGameLevelData(1, 0), nullptr);
    EXPECT_EQ(progress.GetGameLevelData(26, 1), nullptr);
    EXPECT_EQ(progress.GetGameModeName(9), "knight");

    std::uint64_t writes = Prefs().CommitCount();
    // The capture begins after the readers above, so it holds the lines of the five changing calls
    // alone.
    LogCapture log;
    progress.OpenGameMode(26);
    progress.SetGameModeLevelFinish(1, 61);
    progress.SetRotateGameModeLevelFinish(0, 1);
    progress.OpenNextLevel(26, 1);
    // Level 0 is refused as a starting point, although the level after it would be the existing
    // level 1.
    progress.OpenNextLevel(1, 0);
    EXPECT_EQ(Prefs().CommitCount(), writes);
    // Each refused call logs exactly one line.
    EXPECT_EQ(log.Lines().size(), 5u);
    EXPECT_EQ(std::accumulate(progress.GetDataGameModeProgressList().begin(),
                              progress.GetDataGameModeProgressList().end(), 0),
              0);
}

// Some texts are cut off or not JSON at all, and others are valid JSON of the wrong kind, such as
// an object where a list belongs. Damage to one key must leave both families complete.
TEST_F(DataGameProgressTest, UnreadableKeysAreKeptAsideAndRecreated) {
    struct Case {
        const char* key;
        const char* text;
    };
    for (const Case& c :
         {Case{"DataGameModeLockSave", "{\"rotateLock\":"}, Case{"DataGameModeSave", "{}"},
          Case{"DataGameModeProgressSave", "[1,\"x\""},
          Case{"RotateDataGameModeSaveName", "not json"},
          Case{"RotateDataGameModeProgressSave", "{\"a\":1}"}}) {
        Prefs().DeleteAll();
        StoreModes("DataGameModeSave", 25, {2});
        Restart();
        // This load writes all the records, including a progress list that starts with 2, so
        // afterwards one key alone is damaged.
        Progress();
        Prefs().Set(c.key, c.text);
        Restart();
        LogCapture log;
        DataGameProgress& progress = Progress();
        EXPECT_TRUE(log.Contains(LogLevel::Error, std::string("\"") + c.key + "\"")) << c.key;
        EXPECT_EQ(Prefs().Get(std::string(c.key) + ".broken"), c.text) << c.key;
        EXPECT_EQ(progress.GetDataGameModeList().size(), 25u) << c.key;
        EXPECT_EQ(progress.GetRotateDataGameModeList().size(), 25u) << c.key;
        EXPECT_NE(Prefs().Get(c.key), c.text) << c.key;
        // The normal progress is counted again from the levels when only its list broke.
        int expectedFirst = std::string(c.key) == "DataGameModeSave" ? 0 : 2;
        // Losing the mode list loses the finished levels with it, so the count drops to 0 even
        // though the stored progress list still said 2.
        EXPECT_EQ(progress.GetDataGameModeProgressList()[0], expectedFirst) << c.key;
    }
}

// Needs no engine, since the name is derived from the object alone. A space goes between a small
// letter and a following capital, and the first letter is raised; a capital after a hyphen or a
// space gets no extra space.
TEST(DataGameModeSave, DisplayNameSplitsJoinedWordsAndKeepsTheStoredName) {
    for (const auto& [stored, shown] :
         std::vector<std::pair<std::string, std::string>>{{"DailyEasy", "Daily Easy"},
                                                          {"DailyHard", "Daily Hard"},
                                                          {"knight", "Knight"},
                                                          {"Ziza-Artist", "Ziza-Artist"},
                                                          {"Steady B", "Steady B"},
                                                          {"Super Hero", "Super Hero"}}) {
        const DataGameModeSave mode(1, stored, "", "", false, 1);
        EXPECT_EQ(mode.DisplayName(), shown);
        EXPECT_EQ(mode.gameModeName, stored);
    }
}

} // namespace
} // namespace hex::data
