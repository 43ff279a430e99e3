#pragma once

#include "data/LevelState.h"

#include <cstdint>
#include <string_view>

namespace hex::core {

// The enumerations the whole game shares; saved records hold their integers.
class Define {
public:
    Define() = delete;

    // Which family of levels is played; its name is the level type string of DataLevelCsv.
    enum class GameMode : std::int32_t { normal = 0, daily = 1, rotate = 2 };
    // A board cell or a cell of a piece.
    enum class BlockType : std::int32_t { board = 0, container = 1 };
    // halfFilled is never assigned.
    enum class BlockState : std::int32_t { unFilled = 0, halfFilled = 1, isFilled = 2 };
    // Kept by the progress store, which stands below the puzzle core.
    using LevelState = data::LevelState;
    // Touch input, or the mouse for desktop runs.
    enum class DeviceType : std::int32_t { phone = 0, editor = 1 };
    enum class ScrollType : std::int32_t { vertical = 0, horizontal = 1, both = 2 };
};

// "normal", "daily" or "rotate".
constexpr std::string_view GameModeName(Define::GameMode mode) {
    switch (mode) {
    case Define::GameMode::normal:
        return "normal";
    case Define::GameMode::daily:
        return "daily";
    case Define::GameMode::rotate:
        return "rotate";
    }
    return "";
}

} // namespace hex::core
