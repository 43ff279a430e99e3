#pragma once

#include "data/DataGameModeSave.h"

#include <span>
#include <vector>

namespace hex::data {

// One row of the built-in mode table; both families have the same rows.
struct GameModeRow {
    int id;
    const char* gameModeName;
    const char* gameDesc;
    const char* gameToUnLockDesc;
    int levelNum;
    bool lockedNormal;
    bool lockedRotate;
};

enum class ModeFamily { Normal, Rotate };

// The 25 rows in id order.
std::span<const GameModeRow> GameModeTable();
// The new modes of rows `firstId` .. 25 with the family's lock flags.
std::vector<DataGameModeSave> NewGameModes(ModeFamily family, int firstId = 1);

} // namespace hex::data
