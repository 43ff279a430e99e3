/*
 * Holds the progress of two mode families, normal and rotate, and keeps it in step with the save
 * store. Normal and Rotate bind a family's keys and lists, so the loading, lookup and change code
 * is written once and the public methods only choose the family. InitData loads the lock, then
 * each family's modes and its progress list. A change first calls ReadAgain, then looks up its
 * target, edits it in memory and saves. The stored snapshot of what the store holds lets
 * SaveFamily skip a write that would change nothing.
 */
#include "data/DataGameProgress.h"

#include "data/Counter.h"
#include "data/GameSaveData.h"
#include "platform/engine/services/Log.h"

#include <algorithm>

namespace hex::data {

namespace {

// Supplies a missing progress entry: levels in the states isFinish, isFinish and unLock count as
// 2.
int FinishedLevels(const DataGameModeSave& mode) {
    return static_cast<int>(
        std::count_if(mode.levels.begin(), mode.levels.end(), [](const DataGameLevelSave& level) {
            return level.levelState == LevelState::isFinish;
        }));
}

void LogNoSuchLevel(const char* operation, int modeid, int levelid) {
    engine::Log::Error(std::string("DataGameProgress.") + operation + ": there is no level " +
                       std::to_string(levelid) + " of mode " + std::to_string(modeid) +
                       "; nothing changed");
}

} // namespace

// The modes, progress and snapshot are bound to the members, not copied: a Family passed by value
// still changes this object, and what LoadFamily(Normal()) sets is seen by the next Normal().
DataGameProgress::Family DataGameProgress::Normal() {
    return {ModeFamily::Normal, kModeKey,         kProgressKey,
            dataGameModeSave,   dataGameModeProgressSave, storedNormal};
}

DataGameProgress::Family DataGameProgress::Rotate() {
    return {ModeFamily::Rotate,          kRotateModeKey, kRotateProgressKey, rotateDataGameModeSave,
            rotateDataGameModeProgressSave, storedRotate};
}

void DataGameProgress::InitData() {
    GameSaveData* store = GameSaveData::Instance();
    std::optional<DataGameModeLockSave> storedLock;
    if (store)
        storedLock = store->Load<DataGameModeLockSave>(kLockKey);
    if (storedLock) {
        // Without a stored lock the default is taken and saved, except when a later read fails:
        // then the lock already in memory is kept and nothing is written over the stored one.
        dataGameModeLockSave = *storedLock;
    } else if (!initialised || !store || !store->Unreadable(kLockKey)) {
        dataGameModeLockSave = DataGameModeLockSave{};
        SaveLock();
    }
    // Modes come before progress in each family, because LoadProgress counts missing entries from
    // the loaded levels and completes the snapshot that LoadFamily began.
    LoadFamily(Normal());
    LoadProgress(Normal());
    LoadFamily(Rotate());
    LoadProgress(Rotate());
    initialised = true;
}

// One unreadable key reloads all five. The reload can replace the mode lists, so callers run this
// before taking a pointer or reference into them; one taken earlier could dangle.
void DataGameProgress::ReadAgain() {
    GameSaveData* store = GameSaveData::Instance();
    if (!store)
        return;
    for (const char* key : {kLockKey, kModeKey, kProgressKey, kRotateModeKey, kRotateProgressKey}) {
        if (store->Unreadable(key))
            return InitData();
    }
}

// Ids must match the table position by position, because ModeAt finds a mode by its place in the
// list. Ten modes pass for the normal family only; the same ten in the rotate family count as
// damage unless the table itself has ten.
bool DataGameProgress::IsDamaged(const Family& family, const std::vector<DataGameModeSave>& modes) {
    const auto table = GameModeTable();
    // Saves from before the last fifteen modes hold the first ten; they are added on.
    const bool earlyTen = family.kind == ModeFamily::Normal && modes.size() == 10;
    if (modes.size() != table.size() && !earlyTen)
        return true;
    for (std::size_t i = 0; i < modes.size(); ++i) {
        if (modes[i].id != table[i].id || modes[i].levels.empty())
            return true;
    }
    return false;
}

// Starts from new modes and carries over only the lock and the level states, so names,
// descriptions and level counts come from the table. Modes are matched by id, not by position; of
// two usable entries with the same id the first wins.
std::vector<DataGameModeSave>
DataGameProgress::Rebuilt(const Family& family, const std::vector<DataGameModeSave>& modes) {
    std::vector<DataGameModeSave> rebuilt = NewGameModes(family.kind);
    std::vector<bool> carried(rebuilt.size(), false);
    for (const DataGameModeSave& mode : modes) {
        const auto index = static_cast<std::size_t>(mode.id - 1);
        // An id of 0 gives a huge index after the cast, but the test on the id comes first and
        // skips it. An entry with no levels does not claim its id, so a later one with levels
        // still can.
        if (mode.id < 1 || index >= rebuilt.size() || carried[index] || mode.levels.empty())
            continue;
        carried[index] = true;
        DataGameModeSave& fresh = rebuilt[index];
        fresh.isLock = mode.isLock;
        // Only the levels both lists have are copied: 5 saved levels out of 20 fill the first
        // five, and the rest keep their new state.
        const std::size_t count = std::min(fresh.levels.size(), mode.levels.size());
        for (std::size_t j = 0; j < count; ++j) {
            const LevelState state = mode.levels[j].levelState;
            // The stored state may be a number outside the enum's known values; such a level keeps
            // the state of a new mode.
            if (state == LevelState::isLock || state == LevelState::unLock ||
                state == LevelState::isFinish) {
                fresh.levels[j].levelState = state;
            }
        }
    }
    return rebuilt;
}

void DataGameProgress::LoadFamily(Family family) {
    GameSaveData* store = GameSaveData::Instance();
    std::optional<std::vector<DataGameModeSave>> loaded;
    // Without a snapshot SaveFamily cannot skip a write, so it stays empty until a complete read
    // or a successful save sets it.
    family.stored.reset();
    if (store)
        loaded = store->Load<std::vector<DataGameModeSave>>(family.modeKey);
    // A failed read keeps what is held and writes nothing; at first it plays on new modes.
    if (!loaded && store && store->Unreadable(family.modeKey)) {
        if (family.modes.empty())
            family.modes = NewGameModes(family.kind);
        return;
    }
    // Saved with the modes below before it is loaded, as null, and rebuilt next.
    family.progress.reset();
    // An empty list holds nothing to keep, so it counts as missing.
    if (!loaded || loaded->empty()) {
        family.modes = NewGameModes(family.kind);
        // This also writes the progress as null; LoadProgress then counts the entries from the
        // levels and saves again.
        SaveFamily(family);
        return;
    }
    if (IsDamaged(family, *loaded)) {
        engine::Log::Error("DataGameProgress: \"" + std::string(family.modeKey) + "\" holds " +
                           std::to_string(loaded->size()) +
                           " modes that do not match the mode table; rebuilt from the table "
                           "with the progress of the modes that could be read");
        // Has to run before SaveFamily, which writes the rebuilt list under the same key.
        store->KeepBrokenText(family.modeKey);
        family.modes = Rebuilt(family, *loaded);
        SaveFamily(family);
        return;
    }
    family.modes = std::move(*loaded);
    if (family.modes.size() < GameModeTable().size()) {
        // Ids are 1-based, so after ten loaded modes the new ones start at 11.
        std::vector<DataGameModeSave> added =
            NewGameModes(family.kind, static_cast<int>(family.modes.size()) + 1);
        family.modes.insert(family.modes.end(), std::make_move_iterator(added.begin()),
                            std::make_move_iterator(added.end()));
        SaveFamily(family);
    } else if (!store->KeptAside(family.modeKey)) {
        // The progress half is still unknown here; LoadProgress fills it in or drops the snapshot.
        family.stored = StoredFamily{family.modes, std::nullopt};
    }
}

void DataGameProgress::LoadProgress(Family family) {
    GameSaveData* store = GameSaveData::Instance();
    std::optional<std::vector<int>> loaded;
    if (store)
        loaded = store->Load<std::vector<int>>(family.progressKey);
    if (!loaded && store && store->Unreadable(family.progressKey)) {
        family.stored.reset();
        // Fills the list in memory only, keeping entries already held, and returns without saving
        // over the text that could not be read.
        PaddedProgress(family);
        return;
    }
    // A list read in full (or null, as new modes save it) is what the store holds.
    if (family.stored && store && !store->KeptAside(family.progressKey) &&
        (!loaded || loaded->size() >= family.modes.size()))
        family.stored->progress = loaded;
    else
        family.stored.reset();
    if (loaded && loaded->size() < family.modes.size()) {
        engine::Log::Warning("DataGameProgress: \"" + std::string(family.progressKey) + "\" has " +
                             std::to_string(loaded->size()) + " entries for " +
                             std::to_string(family.modes.size()) +
                             " modes; the missing ones are counted from the levels");
    }
    family.progress = std::move(loaded);
    // Nothing stored (or null): every entry is counted from the levels.
    PaddedProgress(family);
    // Writes only if padding or an earlier step left the lists different from the snapshot; a
    // full, unchanged load costs no write.
    SaveFamily(family);
}

// Adds entries only at the end: with 3 entries the next is counted from modes[3], the fourth mode.
// Existing entries are not recounted, and a list longer than the modes is not cut.
std::vector<int>& DataGameProgress::PaddedProgress(Family family) {
    if (!family.progress)
        family.progress.emplace();
    std::vector<int>& progress = *family.progress;
    while (progress.size() < family.modes.size())
        progress.push_back(FinishedLevels(family.modes[progress.size()]));
    return progress;
}

void DataGameProgress::OpenTenMode() {
    ReadAgain();
    std::size_t count = std::min<std::size_t>(10, dataGameModeSave.size());
    for (std::size_t i = 0; i < count; ++i)
        dataGameModeSave[i].isLock = false;
    Save();
}

void DataGameProgress::Save() {
    SaveFamily(Normal());
}

void DataGameProgress::SaveRotate() {
    SaveFamily(Rotate());
}

void DataGameProgress::SaveFamily(Family family) {
    GameSaveData* store = GameSaveData::Instance();
    if (!store)
        return;
    // Compares contents instead of using a changed flag, because the getters hand out pointers and
    // references through which callers can edit the lists directly.
    if (family.stored && family.stored->modes == family.modes &&
        family.stored->progress == family.progress)
        return;
    if (store->SaveTogether({{family.modeKey, ToJson(family.modes)},
                             {family.progressKey, ToJson(family.progress)}}))
        family.stored = StoredFamily{family.modes, family.progress};
    else
        family.stored.reset();
}

void DataGameProgress::SaveLock() {
    if (GameSaveData* store = GameSaveData::Instance())
        store->Save(kLockKey, dataGameModeLockSave);
}

std::vector<int>& DataGameProgress::GetDataGameModeProgressList() {
    return PaddedProgress(Normal());
}

std::vector<int>& DataGameProgress::GetRotateDataGameModeProgressList() {
    return PaddedProgress(Rotate());
}

// Valid ids run from 1 to the list's size and map to index id - 1; id 0 or one past the end gives
// null.
DataGameModeSave* DataGameProgress::ModeAt(Family family, int modeid) {
    if (modeid < 1 || static_cast<std::size_t>(modeid) > family.modes.size())
        return nullptr;
    return &family.modes[static_cast<std::size_t>(modeid) - 1];
}

DataGameLevelSave* DataGameProgress::LevelAt(Family family, int modeid, int levelid) {
    DataGameModeSave* mode = ModeAt(family, modeid);
    if (!mode || levelid < 1 || static_cast<std::size_t>(levelid) > mode->levels.size())
        return nullptr;
    return &mode->levels[static_cast<std::size_t>(levelid) - 1];
}

void DataGameProgress::OpenMode(Family family, int modeid) {
    ReadAgain();
    DataGameModeSave* mode = ModeAt(family, modeid);
    if (!mode) {
        engine::Log::Error("DataGameProgress: there is no mode " + std::to_string(modeid) +
                           " in \"" + family.modeKey + "\" to open");
        return;
    }
    mode->isLock = false;
    SaveFamily(family);
}

void DataGameProgress::SetLevelFinish(Family family, int modeid, int levelid) {
    ReadAgain();
    DataGameLevelSave* level = LevelAt(family, modeid, levelid);
    if (!level) {
        LogNoSuchLevel(family.kind == ModeFamily::Normal ? "SetGameModeLevelFinish"
                                                         : "SetRotateGameModeLevelFinish",
                       modeid, levelid);
        return;
    }
    // The star is added only when the level becomes finished, so playing it again does not count
    // twice. The index is valid because LevelAt found the mode and padding makes the list at least
    // as long as the modes.
    if (level->levelState != LevelState::isFinish) {
        level->levelState = LevelState::isFinish;
        int& stars = PaddedProgress(family)[static_cast<std::size_t>(modeid) - 1];
        stars = AddSaturated(stars, 1);
    }
    SaveFamily(family);
}

void DataGameProgress::OpenNext(Family family, int modeid, int levelid) {
    ReadAgain();
    DataGameModeSave* mode = ModeAt(family, modeid);
    if (!mode || levelid < 1) {
        LogNoSuchLevel(family.kind == ModeFamily::Normal ? "OpenNextLevel" : "OpenRotateNextLevel",
                       modeid, levelid);
        return;
    }
    // The last level has no next one.
    if (static_cast<std::size_t>(levelid) >= mode->levels.size())
        return;
    // A 1-based level id is also the 0-based index of the level after it: levelid 3 picks
    // levels[3], whose id is 4. Only a locked level changes, so a finished one is not set back to
    // unLock.
    DataGameLevelSave& next = mode->levels[static_cast<std::size_t>(levelid)];
    if (next.levelState == LevelState::isLock)
        next.levelState = LevelState::unLock;
    SaveFamily(family);
}

void DataGameProgress::OpenGameMode(int modeid) {
    OpenMode(Normal(), modeid);
}

void DataGameProgress::OpenRotateGameMode(int modeid) {
    OpenMode(Rotate(), modeid);
}

// Names other than "rotate" are ignored without a log entry. This clears the lock on the rotate
// family as a whole; the isLock of its single modes stays as it is.
void DataGameProgress::UnlockGameMode(std::string_view name) {
    if (name != "rotate")
        return;
    ReadAgain();
    dataGameModeLockSave.rotateLock = false;
    SaveLock();
}

void DataGameProgress::SetGameModeLevelFinish(int modeid, int levelid) {
    SetLevelFinish(Normal(), modeid, levelid);
}

void DataGameProgress::SetRotateGameModeLevelFinish(int modeid, int levelid) {
    SetLevelFinish(Rotate(), modeid, levelid);
}

void DataGameProgress::OpenNextLevel(int modeid, int levelid) {
    OpenNext(Normal(), modeid, levelid);
}

void DataGameProgress::OpenRotateNextLevel(int modeid, int levelid) {
    OpenNext(Rotate(), modeid, levelid);
}

// The pointer leads into the live list, so edits through it stay in memory until the family is
// saved, and a reload can invalidate it.
DataGameModeSave* DataGameProgress::GetGameModeData(int modeid) {
    return ModeAt(Normal(), modeid);
}

DataGameModeSave* DataGameProgress::GetRotateGameModeData(int modeid) {
    return ModeAt(Rotate(), modeid);
}

// An unknown id gives an empty name; a known one gives the stored name, without the spacing
// DisplayName adds.
std::string DataGameProgress::GetGameModeName(int modeid) {
    DataGameModeSave* mode = ModeAt(Normal(), modeid);
    return mode ? mode->gameModeName : std::string();
}

std::string DataGameProgress::GetRotateGameModeName(int modeid) {
    DataGameModeSave* mode = ModeAt(Rotate(), modeid);
    return mode ? mode->gameModeName : std::string();
}

DataGameLevelSave* DataGameProgress::GetGameLevelData(int modeid, int levelid) {
    return LevelAt(Normal(), modeid, levelid);
}

DataGameLevelSave* DataGameProgress::GetRotateGameLevelData(int modeid, int levelid) {
    return LevelAt(Rotate(), modeid, levelid);
}

} // namespace hex::data
