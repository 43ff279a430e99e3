#pragma once

#include "core/Define.h"

#include <string>

namespace hex::core {

// What the game screen reads of the progress and player stores, until those stores are part
// of the game: the mode and level records it is handed, and the questions it asks.
struct DataGameLevelSave {
    int id = 0;
    Define::LevelState levelState = Define::LevelState::isLock;
};

struct DataGameModeSave {
    int id = 0;
    std::string gameModeName;
    int levelNum = 0;
};

// Whether the stored progress has this level finished (normal and rotate families).
bool StoredLevelFinished(Define::GameMode family, int modeId, int levelId);
// The hints the player owns.
int StoredHints();
// Adds (or, negative, spends) hints.
void AddStoredHints(int count);

} // namespace hex::core
