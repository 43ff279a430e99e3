/*
 * Builds a new mode's level list and derives the spaced, capitalised name shown to players.
 */
#include "data/DataGameModeSave.h"

#include <cctype>

namespace hex::data {

DataGameModeSave::DataGameModeSave(int modeId, std::string name, std::string desc,
                                   std::string unlockDesc, bool locked, int count)
    : id(modeId), gameModeName(std::move(name)), gameDesc(std::move(desc)),
      gameToUnLockDesc(std::move(unlockDesc)), isLock(locked), levelNum(count) {
    // A negative count would become a huge size_t, so nothing is reserved; the list stays empty
    // while levelNum keeps the count given.
    levels.reserve(count > 0 ? static_cast<std::size_t>(count) : 0);
    for (int level = 1; level <= count; ++level)
        levels.push_back({level, LevelState::isLock});
    if (!levels.empty())
        levels.front().levelState = LevelState::unLock;
}

std::string DataGameModeSave::DisplayName() const {
    std::string shown;
    shown.reserve(gameModeName.size() + 2);
    for (std::size_t i = 0; i < gameModeName.size(); ++i) {
        const auto c = static_cast<unsigned char>(gameModeName[i]);
        // The space stands in for a missing predecessor, so "Daily" gains no leading space.
        const auto before = i > 0 ? static_cast<unsigned char>(gameModeName[i - 1]) : ' ';
        if (std::isupper(c) && std::islower(before))
            shown += ' ';
        shown += i == 0 ? static_cast<char>(std::toupper(c)) : static_cast<char>(c);
    }
    return shown;
}

} // namespace hex::data
