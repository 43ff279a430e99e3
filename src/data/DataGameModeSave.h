#pragma once

#include "data/LevelState.h"
#include "data/Record.h"

#include <string>
#include <vector>

namespace hex::data {

// One level of a mode (or a daily task): id 1-based, its position in the mode plus 1.
struct DataGameLevelSave {
    int id = 0;
    LevelState levelState = LevelState::isLock;

    static constexpr std::tuple kMembers{Member("id", &DataGameLevelSave::id),
                                         Member("levelState", &DataGameLevelSave::levelState)};

    bool operator==(const DataGameLevelSave&) const = default;
};

// One mode of a family: id 1-based, its position in the family plus 1.
struct DataGameModeSave {
    int id = 0;
    std::string gameModeName;
    std::string gameDesc;
    std::string gameToUnLockDesc;
    bool isLock = false;
    std::vector<DataGameLevelSave> levels;
    int levelNum = 0;

    // Reading stored text starts from nothing.
    DataGameModeSave() = default;
    // A new mode: levels 1 .. count, the first unLock and the others isLock, whether or not
    // the mode itself is locked.
    DataGameModeSave(int modeId, std::string name, std::string desc, std::string unlockDesc,
                     bool locked, int count);

    static constexpr std::tuple kMembers{
        Member("id", &DataGameModeSave::id),
        Member("gameModeName", &DataGameModeSave::gameModeName),
        Member("gameDesc", &DataGameModeSave::gameDesc),
        Member("gameToUnLockDesc", &DataGameModeSave::gameToUnLockDesc),
        Member("isLock", &DataGameModeSave::isLock),
        Member("levels", &DataGameModeSave::levels),
        Member("levelNum", &DataGameModeSave::levelNum)};

    // The name as the player reads it; the stored name stays as it is ("DailyEasy" reads
    // "Daily Easy", "knight" reads "Knight").
    std::string DisplayName() const;

    bool operator==(const DataGameModeSave&) const = default;
};

} // namespace hex::data
