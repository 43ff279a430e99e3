#include "data/DataGameProgress.h"

#include "data/GameSaveData.h"
#include "platform/engine/services/Log.h"

#include <algorithm>

namespace hex::data {

namespace {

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

DataGameProgress::Family DataGameProgress::Normal() {
    return {ModeFamily::Normal, kModeKey, kProgressKey, dataGameModeSave, dataGameModeProgressSave};
}

DataGameProgress::Family DataGameProgress::Rotate() {
    return {ModeFamily::Rotate, kRotateModeKey, kRotateProgressKey, rotateDataGameModeSave,
            rotateDataGameModeProgressSave};
}

void DataGameProgress::InitData() {
    std::optional<DataGameModeLockSave> storedLock;
    if (GameSaveData* store = GameSaveData::Instance())
        storedLock = store->Load<DataGameModeLockSave>(kLockKey);
    if (storedLock) {
        dataGameModeLockSave = *storedLock;
    } else {
        dataGameModeLockSave = DataGameModeLockSave{};
        SaveLock();
    }
    LoadFamily(Normal());
    LoadProgress(Normal());
    LoadFamily(Rotate());
    LoadProgress(Rotate());
}

void DataGameProgress::LoadFamily(Family family) {
    std::optional<std::vector<DataGameModeSave>> loaded;
    if (GameSaveData* store = GameSaveData::Instance())
        loaded = store->Load<std::vector<DataGameModeSave>>(family.modeKey);
    // Saved with the modes below before it is loaded, as null, and rebuilt next.
    family.progress.reset();
    // An empty list holds nothing to keep, so it counts as missing.
    if (!loaded || loaded->empty()) {
        family.modes = NewGameModes(family.kind);
        SaveFamily(family);
        return;
    }
    family.modes = std::move(*loaded);
    const auto tableSize = GameModeTable().size();
    if (family.kind == ModeFamily::Normal && family.modes.size() == 10) {
        std::vector<DataGameModeSave> added = NewGameModes(family.kind, 11);
        family.modes.insert(family.modes.end(), std::make_move_iterator(added.begin()),
                            std::make_move_iterator(added.end()));
        SaveFamily(family);
    } else if (family.modes.size() != tableSize) {
        engine::Log::Warning("DataGameProgress: \"" + std::string(family.modeKey) + "\" holds " +
                             std::to_string(family.modes.size()) + " modes, not " +
                             std::to_string(tableSize) + "; used as it is");
    }
}

void DataGameProgress::LoadProgress(Family family) {
    std::optional<std::vector<int>> loaded;
    if (GameSaveData* store = GameSaveData::Instance())
        loaded = store->Load<std::vector<int>>(family.progressKey);
    if (loaded && loaded->size() < family.modes.size()) {
        engine::Log::Warning("DataGameProgress: \"" + std::string(family.progressKey) + "\" has " +
                             std::to_string(loaded->size()) + " entries for " +
                             std::to_string(family.modes.size()) +
                             " modes; the missing ones are counted from the levels");
    }
    family.progress = std::move(loaded);
    // Nothing stored (or null): every entry is counted from the levels.
    PaddedProgress(family);
    SaveFamily(family);
}

std::vector<int>& DataGameProgress::PaddedProgress(Family family) {
    if (!family.progress)
        family.progress.emplace();
    std::vector<int>& progress = *family.progress;
    while (progress.size() < family.modes.size())
        progress.push_back(FinishedLevels(family.modes[progress.size()]));
    return progress;
}

void DataGameProgress::OpenTenMode() {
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
    if (GameSaveData* store = GameSaveData::Instance()) {
        store->SaveTogether({{family.modeKey, ToJson(family.modes)},
                             {family.progressKey, ToJson(family.progress)}});
    }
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
    DataGameLevelSave* level = LevelAt(family, modeid, levelid);
    if (!level) {
        LogNoSuchLevel(family.kind == ModeFamily::Normal ? "SetGameModeLevelFinish"
                                                         : "SetRotateGameModeLevelFinish",
                       modeid, levelid);
        return;
    }
    if (level->levelState != LevelState::isFinish) {
        level->levelState = LevelState::isFinish;
        ++PaddedProgress(family)[static_cast<std::size_t>(modeid) - 1];
    }
    SaveFamily(family);
}

void DataGameProgress::OpenNext(Family family, int modeid, int levelid) {
    DataGameModeSave* mode = ModeAt(family, modeid);
    if (!mode || levelid < 1) {
        LogNoSuchLevel(family.kind == ModeFamily::Normal ? "OpenNextLevel" : "OpenRotateNextLevel",
                       modeid, levelid);
        return;
    }
    // The last level has no next one.
    if (static_cast<std::size_t>(levelid) >= mode->levels.size())
        return;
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

void DataGameProgress::UnlockGameMode(std::string_view name) {
    if (name != "rotate")
        return;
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

DataGameModeSave* DataGameProgress::GetGameModeData(int modeid) {
    return ModeAt(Normal(), modeid);
}

DataGameModeSave* DataGameProgress::GetRotateGameModeData(int modeid) {
    return ModeAt(Rotate(), modeid);
}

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
