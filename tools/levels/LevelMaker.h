#pragma once

#include "levels/Level.h"

#include <cstdint>

namespace hex::levels {

struct MakeRules {
    int pieces = 3;
    bool rotations = false;
    bool locks = false;      // lock cells allowed
    double lockChance = 0.0; // share of levels that start with lock cells
    int startLocks = 0;      // with locks: every board starts with this many, up to 2 more
    int maxLocks = 3;        // lock cells the repair may reach
    int cells = 0;           // playable cells to aim for, up to 2 more (0: from piece sizes)
    int restarts = 40;       // fresh boards before settling for the fewest solutions found
    // The long search (hours, for boards the climb rarely makes unique): this many steps of
    // moving the board's cells under pieces that stay (0: the plain climb).
    int carveSteps = 0;
};

struct MadeLevel {
    Level level;
    std::uint64_t solutions = 0; // 1 unless no unique level was found (then counted in full)
    std::uint64_t difficulty = 0;
};

// Builds one level from `seed`: a board shape, a partition into pieces shaped for the tray,
// then a hill climb that re-tiles, moves, locks or drops cells where two solutions differ
// until only one solution is left. The same seed gives the same level.
MadeLevel MakeLevel(const MakeRules& rules, std::uint64_t seed);

} // namespace hex::levels
