#pragma once

#include "levels/Level.h"

#include <initializer_list>
#include <string>

namespace hex::levels::test {

struct Placed {
    int column;
    int row;
    int value;
};

// A full level line with only the listed cells present.
inline std::string LineOf(std::initializer_list<Placed> cells) {
    Level level;
    for (const Placed& p : cells) {
        level.values[grid::CellIndex({p.column, p.row})] = p.value;
    }
    return level.ToLine();
}

inline Level LevelOf(std::initializer_list<Placed> cells) {
    return *Level::FromLine(LineOf(cells));
}

} // namespace hex::levels::test
