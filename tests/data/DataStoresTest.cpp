/*
 * Tests the settings, the statistics and the GameSaveData store beneath them, which keeps records
 * as JSON text in the prefs. Reading is checked for missing, empty, null and damaged text,
 * including the copies put aside under ".broken" keys. Writing is checked by counting commits:
 * unchanged text costs none, and records saved together or inside a SaveBatch cost one. Restart()
 * ends the run, so the next Instance() call has to load from what was really stored.
 */
#include "data/DataGameProgress.h"
#include "data/DataGameUser.h"
#include "data/DataSetting.h"
#include "data/DataStatistics.h"
#include "data/DataTestFixture.h"
#include "data/GameSaveData.h"
#include "platform/engine/services/Log.h"

namespace hex::data {
namespace {

using engine::LogCapture;
using engine::LogLevel;

using DataSettingTest = DataTest;
using DataStatisticsTest = DataTest;
using GameSaveDataTest = DataTest;

TEST_F(DataSettingTest, FirstRunStoresBothFlagsOn) {
    DataSetting* settings = DataSetting::Instance();
    EXPECT_TRUE(settings->GetGameSound());
    EXPECT_TRUE(settings->GetGameMusic());
    EXPECT_EQ(Prefs().Get("DataSettingSave"), R"({"sound":true,"music":true})");
}

// All three texts lead to the first-run record. "[true]" parses as JSON but is no object, so it is
// treated like broken text.
TEST_F(DataSettingTest, EmptyOrUnreadableTextActsAsMissing) {
    for (const char* stored : {"", "{broken", "[true]"}) {
        Prefs().Set("DataSettingSave", stored);
        Restart();
        EXPECT_TRUE(DataSetting::Instance()->GetGameSound()) << stored;
        EXPECT_EQ(Prefs().Get("DataSettingSave"), R"({"sound":true,"music":true})") << stored;
    }
}

// The setter itself writes, with no separate save call. After the restart, changing the music must
// keep the sound value that was loaded, so both flags end up false.
TEST_F(DataSettingTest, ChangesAreStoredAtOnceAndReadNextRun) {
    DataSetting::Instance()->SetGameSound(false);
    EXPECT_EQ(Prefs().Get("DataSettingSave"), R"({"sound":false,"music":true})");
    Restart();
    EXPECT_FALSE(DataSetting::Instance()->GetGameSound());
    DataSetting::Instance()->SetGameMusic(false);
    EXPECT_EQ(Prefs().Get("DataSettingSave"), R"({"sound":false,"music":false})");
}

// A missing flag here falls back to true, unlike the number members of the user record, which fall
// back to 0. The unknown member "volume" does no harm.
TEST_F(DataSettingTest, MissingMemberKeepsItsDefault) {
    Prefs().Set("DataSettingSave", R"({"music":false,"volume":3})");
    EXPECT_TRUE(DataSetting::Instance()->GetGameSound());
    EXPECT_FALSE(DataSetting::Instance()->GetGameMusic());
}

TEST_F(DataStatisticsTest, FirstUseStoresFreshStatistics) {
    // Nothing is stored until the instance is first asked for, so this check has to come before
    // that call.
    EXPECT_FALSE(Prefs().Has("DataStatistics"));
    DataStatistics* statistics = DataStatistics::Instance();
    EXPECT_EQ(Prefs().Get("DataStatistics"), R"({"isRated":false,"playtimes":0,"wintimes":0})");
    EXPECT_TRUE(statistics->IsFirstPlay());
    EXPECT_FALSE(statistics->isRated());
}

// The two questions are meant for different moments. IsFirstPlay() is true while no battle has
// been started, so it must be asked before StartBattle(). IsFirstWin() is true while the win count
// is exactly 1, so it must be asked after WinBattle(): 0 wins gives false, 1 true, 2 false.
TEST_F(DataStatisticsTest, CountsPlaysWinsAndRatingAndKeepsThem) {
    DataStatistics* statistics = DataStatistics::Instance();
    statistics->StartBattle("Beginner");
    EXPECT_FALSE(statistics->IsFirstPlay());
    EXPECT_FALSE(statistics->IsFirstWin());
    statistics->WinBattle("Beginner");
    EXPECT_TRUE(statistics->IsFirstWin());
    statistics->StartBattle("Steady");
    statistics->WinBattle("Steady");
    EXPECT_FALSE(statistics->IsFirstWin());
    statistics->SetRated();
    EXPECT_EQ(Prefs().Get("DataStatistics"), R"({"isRated":true,"playtimes":2,"wintimes":2})");
    Restart();
    EXPECT_EQ(DataStatistics::Instance()->playTimes(), 2);
    EXPECT_EQ(DataStatistics::Instance()->winTimes(), 2);
    EXPECT_TRUE(DataStatistics::Instance()->isRated());
}

TEST_F(DataStatisticsTest, UnreadableRecordIsLoggedAndReplacedByFreshStatistics) {
    for (const char* stored : {"not a record", R"({"playtimes":)", "[1,2,3]"}) {
        // An earlier copy is not overwritten, so without this the second text would land under
        // ".broken.2" and the check of ".broken" would still find the first.
        Prefs().Delete("DataStatistics.broken");
        Prefs().Set("DataStatistics", stored);
        Restart();
        LogCapture log;
        DataStatistics* statistics = DataStatistics::Instance();
        EXPECT_TRUE(log.Contains("InitData exception = ")) << stored;
        EXPECT_EQ(statistics->playTimes(), 0) << stored;
        EXPECT_EQ(Prefs().Get("DataStatistics"), R"({"isRated":false,"playtimes":0,"wintimes":0})");
        EXPECT_EQ(Prefs().Get("DataStatistics.broken"), stored) << "kept, not lost";
    }
}

// Empty text gives the same fresh statistics as damaged text but logs no exception, as there is
// nothing to lose.
TEST_F(DataStatisticsTest, EmptyTextIsNoError) {
    Prefs().Set("DataStatistics", "");
    LogCapture log;
    DataStatistics::Instance();
    EXPECT_FALSE(log.Contains("InitData exception"));
    EXPECT_EQ(Prefs().Get("DataStatistics"), R"({"isRated":false,"playtimes":0,"wintimes":0})");
}

TEST_F(GameSaveDataTest, SavesLoadsAndReportsKeys) {
    GameSaveData& store = *GameSaveData::Instance();
    EXPECT_FALSE(store.Exist("lastDT"));
    EXPECT_EQ(store.GetData("lastDT"), "");
    // A missing key reads as empty text through GetData() and as no value through Load(); neither
    // one fails.
    EXPECT_EQ(store.Load<std::string>("lastDT"), std::nullopt);
    store.Save("lastDT", std::string("2024-05-01 10:20:30"));
    // GetData() returns the stored JSON, so a string comes back with its quotes; Load() decodes it
    // and removes them.
    EXPECT_EQ(store.GetData("lastDT"), R"("2024-05-01 10:20:30")");
    EXPECT_EQ(store.Load<std::string>("lastDT"), "2024-05-01 10:20:30");
    store.Save("DataGameModeProgressSave", std::vector<int>{3, 0, 1});
    EXPECT_EQ(store.Load<std::vector<int>>("DataGameModeProgressSave"),
              (std::vector<int>{3, 0, 1}));
    EXPECT_TRUE(store.Exist("DataGameModeProgressSave"));
}

// An empty optional is written as the text null, so the key exists although Load() gives no value.
// Code that must tell "saved as nothing" from "not saved" has to ask Exist() as well.
TEST_F(GameSaveDataTest, NullIsStoredAsNullAndLoadsAsNothing) {
    GameSaveData& store = *GameSaveData::Instance();
    store.Save("AdRewardSave", std::optional<std::vector<int>>());
    EXPECT_EQ(store.GetData("AdRewardSave"), "null");
    EXPECT_TRUE(store.Exist("AdRewardSave"));
    EXPECT_EQ(store.Load<std::vector<int>>("AdRewardSave"), std::nullopt);
}

TEST_F(GameSaveDataTest, UndecodableTextLoadsAsNothingOrThrowsWhenAsked) {
    GameSaveData& store = *GameSaveData::Instance();
    Prefs().Set("DataCoinSave", "{oops");
    LogCapture log;
    // The record type is chosen by the caller and not tied to the key; the text here is not JSON,
    // so it fails for whatever type is asked.
    EXPECT_EQ(store.Load<DataSettingSave>("DataCoinSave"), std::nullopt);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "\"DataCoinSave\" holds no readable record"));
    // The same text a second time: Load() logs the failure and returns nothing, while
    // LoadOrThrow() passes it on as RecordError.
    EXPECT_THROW(store.LoadOrThrow<DataSettingSave>("DataCoinSave"), RecordError);
    EXPECT_EQ(Prefs().Get("DataCoinSave"), "{oops") << "nothing saved is lost by reading";
}

TEST_F(GameSaveDataTest, UnreadableTextIsKeptBesideTheKey) {
    GameSaveData& store = *GameSaveData::Instance();
    struct Case {
        const char* text;
        bool loads;
    };
    // The third text does load, since only "sound" has the wrong type, yet it is set aside like
    // the others: the next save would replace "loud" with the default.
    for (const Case& c : {Case{"{oops", false}, Case{"[true]", false},
                          Case{R"({"sound":"loud","music":false})", true}}) {
        // Frees the name for this case, because an existing copy makes the next one take a
        // numbered key.
        Prefs().Delete("DataSettingSave.broken");
        Prefs().Set("DataSettingSave", c.text);
        LogCapture log;
        std::optional<DataSettingSave> loaded = store.Load<DataSettingSave>("DataSettingSave");
        EXPECT_EQ(loaded.has_value(), c.loads) << c.text;
        EXPECT_EQ(Prefs().Get("DataSettingSave.broken"), c.text);
        EXPECT_TRUE(log.Contains(LogLevel::Warning, "kept under \"DataSettingSave.broken\""))
            << c.text;
    }
    // Readable members are still read; the unreadable one keeps its default.
    EXPECT_TRUE(store.Load<DataSettingSave>("DataSettingSave")->sound);
    EXPECT_FALSE(store.Load<DataSettingSave>("DataSettingSave")->music);
}

// Copies are numbered from 2 after the plain ".broken". The repeated "second" matches a copy
// already kept and adds none, so "third" gets number 3 and number 4 stays free. Without that
// match, each start with the same bad text would add another key.
TEST_F(GameSaveDataTest, AnEarlierBrokenCopyIsNeverOverwritten) {
    GameSaveData& store = *GameSaveData::Instance();
    for (const char* text : {"first", "second", "second", "third"}) {
        Prefs().Set("DataCoinSave", text);
        // The result is of no interest; loading is what makes the copy.
        store.Load<DataSettingSave>("DataCoinSave");
    }
    EXPECT_EQ(Prefs().Get("DataCoinSave.broken"), "first");
    EXPECT_EQ(Prefs().Get("DataCoinSave.broken.2"), "second");
    EXPECT_EQ(Prefs().Get("DataCoinSave.broken.3"), "third");
    EXPECT_FALSE(Prefs().Has("DataCoinSave.broken.4"));
}

// Two keys raise the commit counter by one, so records that belong together change together.
// SaveTogether() takes text already made by ToJson(), which turns the empty optional into null.
TEST_F(GameSaveDataTest, SaveTogetherIsOneWrite) {
    GameSaveData& store = *GameSaveData::Instance();
    std::uint64_t before = Prefs().CommitCount();
    store.SaveTogether({{"DataGameModeSave", ToJson(std::vector<int>{1})},
                        {"DataGameModeProgressSave", ToJson(std::optional<std::vector<int>>())}});
    EXPECT_EQ(Prefs().CommitCount(), before + 1);
    EXPECT_EQ(Prefs().Get("DataGameModeSave"), "[1]");
    EXPECT_EQ(Prefs().Get("DataGameModeProgressSave"), "null");
}

TEST_F(GameSaveDataTest, TextAlreadyStoredIsNotWrittenAgain) {
    GameSaveData& store = *GameSaveData::Instance();
    store.Save("DataSettingSave", DataSettingSave{});
    // Read after the first save, which does write; the two calls below offer the same text again
    // and must leave the counter alone.
    const std::uint64_t before = Prefs().CommitCount();
    store.Save("DataSettingSave", DataSettingSave{});
    store.SaveTogether({{"DataSettingSave", ToJson(DataSettingSave{})}});
    EXPECT_EQ(Prefs().CommitCount(), before);
    // Of several records only the changed ones are written, still in one transaction.
    store.SaveTogether({{"DataSettingSave", ToJson(DataSettingSave{})},
                        {"DataCoinSave", ToJson(std::vector<int>{2})}});
    EXPECT_EQ(Prefs().CommitCount(), before + 1);
    EXPECT_EQ(Prefs().Get("DataCoinSave"), "[2]");
}

// Every store of the game as the first frames of a start make them.
void StartEveryStore() {
    DataSetting::Instance();
    // The one step here that changes something at each start, by raising the play count. It is
    // what makes a repeated start write at all.
    DataStatistics::Instance()->StartBattle("Beginner");
    DataGameProgress::Instance();
    DataGameUser::Instance();
}

// Stores made inside a SaveBatch keep their writes pending until the batch goes out of scope, so
// the inner blocks matter: the counter is compared inside them for no write and after them for the
// result. Three starts are played: a first one, one where only the play count changes, from 1 to
// 2, and one without a battle that must not commit.
TEST_F(GameSaveDataTest, StartInABatchIsOneWriteAndNoneWhenNothingChanged) {
    {
        SaveBatch batch;
        const std::uint64_t before = Prefs().CommitCount();
        StartEveryStore();
        EXPECT_EQ(Prefs().CommitCount(), before);
        // What the batch holds reads back before it is written.
        EXPECT_EQ(DataStatistics::Instance()->playTimes(), 1);
        // GetData() and Exist() must see pending text too; otherwise a store made later in the
        // same batch would take a record as missing.
        EXPECT_EQ(GameSaveData::Instance()->GetData("DataSettingSave"),
                  R"({"sound":true,"music":true})");
        EXPECT_TRUE(GameSaveData::Instance()->Exist("DataGameModeSave"));
    }
    const std::uint64_t firstStart = Prefs().CommitCount();
    EXPECT_EQ(Prefs().Get("DataStatistics"), R"({"isRated":false,"playtimes":1,"wintimes":0})");

    // The next start reads everything back; only the play counter is new.
    Restart();
    std::uint64_t before = Prefs().CommitCount();
    {
        SaveBatch batch;
        StartEveryStore();
    }
    // All the stores ran, but the other records came out with the text already stored, so a single
    // commit carries the play count.
    EXPECT_EQ(Prefs().CommitCount(), before + 1);
    EXPECT_EQ(DataStatistics::Instance()->playTimes(), 2);
    Restart();
    before = Prefs().CommitCount();
    {
        SaveBatch batch;
        DataSetting::Instance();
        DataGameProgress::Instance();
        DataGameUser::Instance();
    }
    EXPECT_EQ(Prefs().CommitCount(), before) << "a start with nothing new writes nothing";
    // Shows that the first start did commit, so the equal counts above don't come from a counter
    // that stands still.
    EXPECT_GT(firstStart, 0u);
}

TEST_F(GameSaveDataTest, BatchStillOpenWhenTheStoreGoesIsWritten) {
    // Held by pointer so that the batch can outlive the store: a local one could not be ended
    // between Restart() and the last check.
    auto batch = std::make_unique<SaveBatch>();
    DataSetting::Instance()->SetGameMusic(false);
    Restart(); // the engine, and the store with it, ends with the batch open
    // Ends the batch when its store is already gone. The pending change was written as the store
    // closed, so this must neither fail nor undo it.
    batch.reset();
    // A fresh instance reads false from the prefs; had the pending write been dropped, the flag
    // would be back at its default, true.
    EXPECT_FALSE(DataSetting::Instance()->GetGameMusic());
}

} // namespace
} // namespace hex::data
