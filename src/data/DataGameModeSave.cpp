/*
 * Builds a new mode by filling its levels in id order and then opening the first.
 */
#include "data/DataGameModeSave.h"

namespace hex::data {

DataGameModeSave::DataGameModeSave(int modeId, std::string name, std::string desc,
                                   std::string unlockDesc, bool locked, int count)
    : id(modeId), gameModeName(std::move(name)), gameDesc(std::move(desc)),
      gameToUnLockDesc(std::move(unlockDesc)), isLock(locked), levelNum(count) {
    // A negative count cast to size_t would ask for a huge reservation; zero or less leaves no
    // levels, though levelNum keeps the number given.
    levels.reserve(count > 0 ? static_cast<std::size_t>(count) : 0);
    for (int level = 1; level <= count; ++level)
        levels.push_back({level, LevelState::isLock});
    if (!levels.empty())
        levels.front().levelState = LevelState::unLock;
}

} // namespace hex::data
