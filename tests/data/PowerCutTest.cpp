// Power lost at random moments while the game's stores write: every write acknowledged
// before the cut is there afterwards, nothing is torn, and the file is whole.
#include "PowerCutVfs.h"
#include "data/DataGameProgress.h"
#include "data/DataGameUser.h"
#include "data/DataSetting.h"
#include "data/DataStatistics.h"
#include "platform/engine/services/Log.h"
#include "support/TempFolder.h"
#include "support/TestHost.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <sqlite3.h>

namespace hex::data {
namespace {

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
// The outer check must come first: a preprocessor without `__has_feature` could not parse the
// inner condition.
#define HEX_SLOW_BUILD 1
#endif
#endif
#ifdef HEX_SLOW_BUILD
// Every tenth run cuts during start-up, so 60 runs include six of those.
constexpr int kCuts = 60;
#else
constexpr int kCuts = 1000;
#endif
constexpr int kOperationsPerRun = 12;

using Texts = std::map<std::string, std::optional<std::string>>;

// What each store would have on disk now, from what it holds.
Texts Held(int stores) {
    // Asking for an instance creates the store, so only the first `stores` of them are touched.
    // The thresholds follow the order in `CreateStore`; a new store has to be added in both places
    // and in `kStores`.
    Texts held;
    if (stores > 0) {
        held[DataSetting::SaveName] = ToJson(DataSetting::Instance()->save);
    }
    if (stores > 1) {
        held[DataStatistics::keyData] = ToJson(DataStatistics::Instance()->dataSave);
    }
    if (stores > 2) {
        DataGameUser& user = *DataGameUser::Instance();
        held[DataGameUser::kUserKey] = ToJson(user.dataGameUserSave);
        held[DataGameUser::kShareKey] = ToJson(user.dataFBShareSave);
        held[DataGameUser::kCoinKey] = ToJson(user.dataCoinSave);
        held[DataGameUser::kLoginKey] = ToJson(user.dataContinuousLoginSave);
    }
    if (stores > 3) {
        DataGameProgress& progress = *DataGameProgress::Instance();
        held[DataGameProgress::kLockKey] = ToJson(progress.dataGameModeLockSave);
        held[DataGameProgress::kModeKey] = ToJson(progress.dataGameModeSave);
        held[DataGameProgress::kProgressKey] = ToJson(progress.dataGameModeProgressSave);
        held[DataGameProgress::kRotateModeKey] = ToJson(progress.rotateDataGameModeSave);
        held[DataGameProgress::kRotateProgressKey] =
            ToJson(progress.rotateDataGameModeProgressSave);
    }
    return held;
}
constexpr int kStores = 4;

void CreateStore(int index) {
    switch (index) {
    case 0:
        DataSetting::Instance();
        break;
    case 1:
        DataStatistics::Instance();
        break;
    case 2:
        DataGameUser::Instance();
        break;
    default:
        DataGameProgress::Instance();
    }
}

// One thing a player does that the stores write.
void Play(std::mt19937& random) {
    auto pick = [&](int low, int high) {
        return std::uniform_int_distribution<int>(low, high)(random);
    };
    // Seven equally likely actions, with 6 going to the default branch. Modes 1 to 10 have 60
    // levels, so a level drawn up to 59 has a next one to open.
    switch (pick(0, 6)) {
    case 0: {
        int mode = pick(1, 10), level = pick(1, 60);
        DataGameProgress::Instance()->SetGameModeLevelFinish(mode, level);
        break;
    }
    case 1:
        DataGameProgress::Instance()->OpenNextLevel(pick(1, 10), pick(1, 59));
        break;
    case 2:
        DataGameProgress::Instance()->SetRotateGameModeLevelFinish(pick(1, 25), pick(1, 60));
        break;
    case 3:
        DataGameUser::Instance()->SetUserCoins(pick(-3, 20));
        break;
    case 4:
        DataGameUser::Instance()->AddUserTipGifts(1);
        break;
    case 5:
        DataStatistics::Instance()->StartBattle("Beginner");
        break;
    default:
        DataSetting::Instance()->SetGameSound(pick(0, 1) == 1);
    }
}

struct OnDisk {
    // Stays empty if the check returns no row, and then fails the comparison with "ok".
    std::string integrity;
    Texts texts;
};

// Read with the normal VFS, as the next start would.
OnDisk ReadBack(const std::filesystem::path& file) {
    OnDisk disk;
    sqlite3* db = nullptr;
    // Write access lets SQLite recover from a journal or log left by the cut. Without the create
    // flag, a missing file is an error and not a new empty database.
    sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr);
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &statement, nullptr);
    if (sqlite3_step(statement) == SQLITE_ROW)
        disk.integrity = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
    sqlite3_finalize(statement);
    // After a very early cut the table may not exist; preparing then fails and the texts stay
    // empty.
    if (sqlite3_prepare_v2(db, "SELECT key, value FROM prefs", -1, &statement, nullptr) ==
        SQLITE_OK) {
        while (sqlite3_step(statement) == SQLITE_ROW) {
            disk.texts[reinterpret_cast<const char*>(sqlite3_column_text(statement, 0))] =
                std::string(reinterpret_cast<const char*>(sqlite3_column_text(statement, 1)),
                            static_cast<std::size_t>(sqlite3_column_bytes(statement, 1)));
        }
    }
    sqlite3_finalize(statement);
    sqlite3_close(db);
    return disk;
}

TEST(PowerCut, EveryAcknowledgedStoreWriteSurvivesAndNothingIsTorn) {
    engine::Log::SetConsoleEnabled(false);
    testing::TempFolder folder;
    // The fixed seed makes the sequence of draws repeatable.
    std::mt19937 random(20261224);
    Texts durable; // known on disk: acknowledged before a cut, or read back after one
    int cutsInStartUp = 0, cutsWhilePlaying = 0, cutsIdle = 0, acknowledged = 0;

    for (int cut = 0; cut < kCuts; ++cut) {
        SCOPED_TRACE("cut " + std::to_string(cut));
        // What the stores held after the call during which power went. Either this or the last
        // durable text may be on disk, because that call was not acknowledged.
        Texts inFlight;
        {
            // The file system outlives the host inside this block and is gone before the file is
            // read back.
            testing::PowerCutVfs vfs(static_cast<std::uint32_t>(cut));
            // One run in ten is a new player's first start (which writes every record) and
            // loses power during it; every tenth, so that the share does not hang on the draws.
            const bool inStartUp = cut % 10 == 0;
            const bool tear = std::uniform_int_distribution<int>(0, 1)(random) == 1;
            if (inStartUp) {
                for (const auto& entry : std::filesystem::directory_iterator(folder.Path()))
                    std::filesystem::remove(entry.path());
                durable.clear();
                // Armed before the host exists, so the cut can also hit the creation of the
                // database.
                vfs.Arm(std::uniform_int_distribution<int>(0, 160)(random), tear);
            }
            auto host = std::make_unique<testing::TestHost>(
                testing::TestHost::Options{.dataFolder = folder.Path()});
            int created = 0;
            // The counter also includes the store being created when power went: a cut in the
            // second one leaves 2, and `Held(2)` covers both settings and statistics.
            for (; created < kStores && !vfs.IsOff(); ++created)
                CreateStore(created);
            if (vfs.IsOff()) {
                inFlight = Held(created);
                ++cutsInStartUp;
            } else {
                // All stores started with the power on, so everything they hold must be on disk.
                durable = Held(kStores);
                if (!inStartUp)
                    vfs.Arm(std::uniform_int_distribution<int>(0, 60)(random), tear);
                // Power is checked after each action. While it is on, the held state becomes the
                // new durable one; once it is off, the state goes to `inFlight` and `durable`
                // keeps the one before.
                for (int i = 0; i < kOperationsPerRun && !vfs.IsOff(); ++i) {
                    Play(random);
                    (vfs.IsOff() ? inFlight : durable) = Held(kStores);
                    acknowledged += !vfs.IsOff();
                }
                if (vfs.IsOff())
                    ++cutsWhilePlaying;
                else
                    ++cutsIdle;
                // With no cut during play, power goes here with nothing in flight, so each key
                // must match its durable text exactly.
                vfs.CutNow();
            }
            host.reset();
        }

        OnDisk disk = ReadBack(folder / "prefs.db");
        ASSERT_EQ(disk.integrity, "ok");
        // If a key was durable as A and the interrupted call made it B, the disk may hold A or B.
        // A mixture or a missing key fails.
        for (const auto& [key, known] : durable) {
            std::optional<std::string> found;
            if (auto it = disk.texts.find(key); it != disk.texts.end())
                found = it->second;
            auto maybe = inFlight.find(key);
            const bool isInFlight = maybe != inFlight.end() && maybe->second == found;
            ASSERT_TRUE(found == known || isInFlight)
                << key << " holds " << found.value_or("nothing");
        }
        // An unacknowledged write may have reached the disk, so what was found becomes the
        // baseline for the next run on the same folder.
        for (const auto& [key, text] : disk.texts) {
            durable[key] = text;
        }
    }
    RecordProperty("cutsInStartUp", cutsInStartUp);
    RecordProperty("cutsWhilePlaying", cutsWhilePlaying);
    RecordProperty("cutsIdle", cutsIdle);
    std::printf("%d cuts: %d in start-up, %d while playing, %d idle; %d writes acknowledged\n",
                kCuts, cutsInStartUp, cutsWhilePlaying, cutsIdle, acknowledged);
    // These limits keep the test from passing with hardly any cuts at work: 1000 runs need more
    // than 250 during play and more than 50 in start-up.
    EXPECT_GT(cutsWhilePlaying, kCuts / 4);
    EXPECT_GT(cutsInStartUp, kCuts / 20);
}

} // namespace
} // namespace hex::data
