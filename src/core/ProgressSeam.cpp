#include "core/ProgressSeam.h"

namespace hex::core {

// Until the stores are merged nothing is remembered: every level starts unsolved and the
// player has a new player's five hints.
bool StoredLevelFinished(Define::GameMode, int, int) {
    return false;
}

int StoredHints() {
    return 5;
}

void AddStoredHints(int) {}

} // namespace hex::core
