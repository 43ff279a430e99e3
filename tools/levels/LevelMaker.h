#pragma once

#include "levels/Level.h"

#include <cstdint>

namespace hex::levels {

struct MakeRules {
    int pieces = 3;
    bool rotations = false;
    bool locks = false;      // lock cells allowed
    double lockChance = 0.0; // share of levels that start with lock cells
    int restarts = 40;       // fresh boards before settling for the fewest solutions found
};

struct MadeLevel {
    Level level;
    std::uint64_t solutions = 0; // 1 unless no unique level was found
    std::uint64_t difficulty = 0;
};

// Builds one level from `seed`: a board shape, a partition into pieces shaped for the tray,
// then a hill climb that re-tiles, moves, locks or drops cells where two solutions differ
// until only one solution is left. The same seed gives the same level.
MadeLevel MakeLevel(const MakeRules& rules, std::uint64_t seed);

} // namespace hex::levels
