// Stored text under one of the stores' keys (the first byte picks it), then the stores start
// on it and a level is played: nothing crashes, and every mode of the table can be played.
#include "data/DataGameProgress.h"
#include "data/DataGameUser.h"
#include "data/DataSetting.h"
#include "data/DataStatistics.h"
#include "data/GameModeTable.h"
#include "fuzz/FuzzInput.h"
#include "platform/engine/Engine.h"
#include "platform/engine/services/Application.h"
#include "platform/engine/services/PrefStore.h"

#include <array>
#include <cassert>
#include <filesystem>
#include <unistd.h>

namespace {

using namespace hex::data;

// The first input byte modulo the 11 entries picks the key, so byte 13 picks index 2, kUserKey.
// Reordering or adding entries changes what saved inputs exercise.
constexpr std::array kKeys = {DataSetting::SaveName,
                              DataStatistics::keyData,
                              DataGameUser::kUserKey,
                              DataGameUser::kShareKey,
                              DataGameUser::kCoinKey,
                              DataGameUser::kLoginKey,
                              DataGameProgress::kLockKey,
                              DataGameProgress::kModeKey,
                              DataGameProgress::kProgressKey,
                              DataGameProgress::kRotateModeKey,
                              DataGameProgress::kRotateProgressKey};

// In memory (tmpfs where there is one): every store write syncs.
std::filesystem::path Folder() {
    // Worked out once per process; the process id keeps fuzzers running side by side out of each
    // other's files.
    static const std::filesystem::path folder = [] {
        std::filesystem::path base = std::filesystem::exists("/dev/shm")
                                         ? std::filesystem::path("/dev/shm")
                                         : std::filesystem::temp_directory_path();
        return base / ("hexmosaic-fuzz-stores-" + std::to_string(::getpid()));
    }();
    return folder;
}

// Whatever was stored, a family must end up with one entry per table row, and each entry needs at
// least one level to play.
void CheckFamily(const std::vector<DataGameModeSave>& modes) {
    const auto table = GameModeTable();
    assert(modes.size() == table.size());
    for (std::size_t i = 0; i < modes.size(); ++i)
        assert(!modes[i].levels.empty());
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    hex::fuzz::QuietLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // An empty input has no byte to pick a key, and size - 1 would wrap around.
    if (size == 0)
        return 0;
    // Files of the previous input go before the new engine exists, so each run starts from its own
    // bytes alone.
    std::filesystem::remove_all(Folder());
    hex::engine::Engine engine;
    engine.GetApplication().SetPersistentDataPath(Folder());
    // The order matters: the path is set first so the preferences belong to this run's folder, and
    // the text is planted before this run first asks for a store.
    engine.GetPrefs().Set(kKeys[data[0] % kKeys.size()], hex::fuzz::AsText(data + 1, size - 1));

    DataSetting::Instance()->SetGameSound(false);
    DataStatistics::Instance()->StartBattle("Beginner");
    DataGameUser& user = *DataGameUser::Instance();
    user.SetUserCoins(1);
    // A negative amount takes a gift away, whatever count the stored text left behind.
    user.AddUserTipGifts(-1);
    user.FinishDailyTimesPlus();
    user.AddContinuousLogin(true);
    DataGameProgress& progress = *DataGameProgress::Instance();
    // Both families are checked before any level is finished, so the lists must already be usable
    // straight from the stored text.
    CheckFamily(progress.GetDataGameModeList());
    CheckFamily(progress.GetRotateDataGameModeList());
    for (int mode = 1; mode <= 25; ++mode)
        assert(progress.GetGameModeData(mode) && progress.GetRotateGameModeData(mode));
    // Mode 5 goes through finishing a level and then opening the next; the rotating family
    // finishes a level in mode 25, the last one looked up above.
    progress.SetGameModeLevelFinish(5, 1);
    progress.OpenNextLevel(5, 1);
    progress.SetRotateGameModeLevelFinish(25, 1);
    return 0;
}
