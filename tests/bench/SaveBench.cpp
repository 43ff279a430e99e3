// One save of a whole mode family's record, and a won level's one write, each beside a bare
// write + fsync of the same bytes.
#include "data/DataGameProgress.h"
#include "data/DataStatistics.h"
#include "data/GameSaveData.h"
#include "data/WinRecord.h"
#include "platform/engine/services/Log.h"
#include "support/TempFolder.h"
#include "support/TestHost.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <fcntl.h>
#include <unistd.h>

namespace {

using namespace hex;

// One level's record, with a state that runs from 0 to 2 here. kMembers ties each field to its
// stored name, so a new field needs an entry there too.
struct LevelSave {
    int id = 0;
    int levelState = 0;
    static constexpr std::tuple kMembers{data::Member("id", &LevelSave::id),
                                         data::Member("levelState", &LevelSave::levelState)};
};

// One mode's record, with its levels nested inside. ModeFamily fills it by position, so the order
// of the fields matters there.
struct ModeSave {
    int id = 0;
    std::string gameModeName;
    std::string gameDesc;
    std::string gameToUnLockDesc;
    bool isLock = true;
    std::vector<LevelSave> levels;
    int levelNum = 0;
    static constexpr std::tuple kMembers{
        data::Member("id", &ModeSave::id),
        data::Member("gameModeName", &ModeSave::gameModeName),
        data::Member("gameDesc", &ModeSave::gameDesc),
        data::Member("gameToUnLockDesc", &ModeSave::gameToUnLockDesc),
        data::Member("isLock", &ModeSave::isLock),
        data::Member("levels", &ModeSave::levels),
        data::Member("levelNum", &ModeSave::levelNum)};
};

// 25 modes of 60 to 100 levels, about 60 KB of text.
std::vector<ModeSave> ModeFamily() {
    std::vector<ModeSave> family;
    for (int id = 1; id <= 25; ++id) {
        // Mode 3 gets "180 To Unlock" and is open, since 3 > 3 is false; mode 4 is the first
        // locked one. The levels start empty because their number depends on levelNum, set in the
        // same initializer.
        ModeSave mode{id,
                      "Mode " + std::to_string(id),
                      "block 6 to 11 levels",
                      std::to_string(id * 60) + " To Unlock",
                      id > 3,
                      {},
                      id <= 14 ? 60 : 100};
        // Each mode holds 12 records more than its levelNum, 72 or 112, which makes 14 * 72 + 11 *
        // 112 = 2240 in the family. The states cycle through 1, 2, 0.
        for (int level = 1; level <= mode.levelNum + 12; ++level)
            mode.levels.push_back({level, level % 3});
        family.push_back(std::move(mode));
    }
    return family;
}

// Counting in double keeps the fraction: 2.5 ms gives 0.0025, where whole seconds would give 0.
double Seconds(std::chrono::steady_clock::duration d) {
    return std::chrono::duration<double>(d).count();
}

// Does one save and one bare write in turn within each iteration, so both meet much the same disk
// conditions, and adds up their times separately.
void BM_SaveBesideBareFsync(benchmark::State& state) {
    engine::Log::SetConsoleEnabled(false);
    // Declared before the host, so the folder is destroyed after it. The bare file lies in the
    // same folder, which puts both writes on the same file system.
    testing::TempFolder folder;
    testing::TestHost host(testing::TestHost::Options{.dataFolder = folder.Path()});
    data::GameSaveData& saveData = *data::GameSaveData::Instance();
    std::vector<ModeSave> family = ModeFamily();
    // Made once, before any change. The changes below only swap one digit from 0 to 2 for another,
    // so the length still matches the family being saved.
    const std::string text = data::ToJson(family);
    int fd = ::open((folder / "bare.bin").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);

    std::chrono::steady_clock::duration save{}, bare{};
    int change = 0;
    for (auto _ : state) {
        // Each save follows a change, as in the game; an unchanged value would write nothing.
        LevelSave& level = family[static_cast<std::size_t>(change % 25)]
                               .levels[static_cast<std::size_t>(change % 60)];
        // Adding 1 modulo 3 gives a different state each time. The indexes stay in range, as every
        // mode has at least 72 levels: change 61 reaches mode index 11 and level index 1.
        level.levelState = (level.levelState + 1) % 3;
        ++change;
        auto start = std::chrono::steady_clock::now();
        saveData.Save("DataGameModeSave", family);
        auto middle = std::chrono::steady_clock::now();
        // Writing at offset 0 goes over the same bytes again, so the file does not grow from round
        // to round. A short write counts as a failure too.
        if (::pwrite(fd, text.data(), text.size(), 0) != static_cast<ssize_t>(text.size()) ||
            ::fsync(fd) != 0) {
            // SkipWithError does not leave the loop by itself, hence the break.
            state.SkipWithError("bare write failed");
            break;
        }
        auto end = std::chrono::steady_clock::now();
        save += middle - start;
        bare += end - middle;
    }
    ::close(fd);
    // The library's own time covers the whole loop body, both writes and the change before them;
    // the separate averages are found only in these counters.
    double iterations = static_cast<double>(state.iterations());
    state.counters["record_bytes"] = static_cast<double>(text.size());
    state.counters["save_ms"] = Seconds(save) * 1000 / iterations;
    state.counters["bare_fsync_ms"] = Seconds(bare) * 1000 / iterations;
    state.counters["save_over_fsync"] = Seconds(save) / Seconds(bare);
}
BENCHMARK(BM_SaveBesideBareFsync)->Unit(benchmark::kMillisecond)->MinTime(3.0);

// A win as the game records it the moment it is seen (the family, its stars, the statistics
// in one write) beside a bare write + fsync of the records it wrote.
void BM_WinBesideBareFsync(benchmark::State& state) {
    engine::Log::SetConsoleEnabled(false);
    testing::TempFolder folder;
    testing::TestHost host(testing::TestHost::Options{.dataFolder = folder.Path()});
    data::DataGameProgress& progress = *data::DataGameProgress::Instance();
    // Called for its effect alone, ahead of the loop, so that any set-up on first use stays out of
    // the first timed win.
    data::DataStatistics::Instance();
    engine::PrefStore& prefs = host.GetEngine().GetPrefs();
    // The records whose stored texts are joined to make the bare write's bytes.
    const char* const written[] = {data::DataGameProgress::kModeKey,
                                   data::DataGameProgress::kProgressKey,
                                   data::DataStatistics::keyData};
    int fd = ::open((folder / "bare.bin").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);

    std::chrono::steady_clock::duration win{}, bare{};
    std::size_t bytes = 0;
    for (auto _ : state) {
        // Unwon again in memory only, so that every win is a first one and writes.
        progress.GetGameLevelData(1, 1)->levelState = data::LevelState::unLock;
        // Entry 0 goes with mode 1, the mode won below: modes count from 1, the list from 0.
        progress.GetDataGameModeProgressList()[0] = 0;
        auto start = std::chrono::steady_clock::now();
        data::RecordWin(1, 1, false, "Beginner");
        auto middle = std::chrono::steady_clock::now();
        std::string text;
        // A key with no stored value adds nothing to the text.
        for (const char* key : written)
            text += prefs.Get(key).value_or("");
        bytes = text.size();
        // A second clock reading, because fetching and joining the records since middle must count
        // for neither side.
        auto bareStart = std::chrono::steady_clock::now();
        if (::pwrite(fd, text.data(), text.size(), 0) != static_cast<ssize_t>(text.size()) ||
            ::fsync(fd) != 0) {
            state.SkipWithError("bare write failed");
            break;
        }
        auto end = std::chrono::steady_clock::now();
        win += middle - start;
        bare += end - bareStart;
    }
    ::close(fd);
    double iterations = static_cast<double>(state.iterations());
    // The size of the last iteration's text, since bytes is overwritten each time.
    state.counters["record_bytes"] = static_cast<double>(bytes);
    state.counters["win_ms"] = Seconds(win) * 1000 / iterations;
    state.counters["bare_fsync_ms"] = Seconds(bare) * 1000 / iterations;
    // Both sums cover the same iterations, so their ratio needs no division by the count. A value
    // of 1 would mean that a win costs as much as the bare write and fsync.
    state.counters["win_over_fsync"] = Seconds(win) / Seconds(bare);
}
BENCHMARK(BM_WinBesideBareFsync)->Unit(benchmark::kMillisecond)->MinTime(3.0);

} // namespace

BENCHMARK_MAIN();
