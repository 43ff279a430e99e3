#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace hex::levels {

enum class Family { Normal, Rotate, Daily };

// One shipped level file and the rules its levels follow.
struct LevelFile {
    std::string name;
    Family family = Family::Normal;
    int mode = 0; // 1..25, daily 26..28
    int minPieces = 0;
    int maxPieces = 0;
    int levelCount = 0;

    bool Rotations() const { return family == Family::Rotate; }
    // Lock cells are obstacles for players who know the game: never in the first three modes
    // or the easy daily level.
    bool AllowsLocks() const { return mode >= 4 && mode != 26; }
};

// The 53 files: normal modes 1..25, the three daily files, rotate modes 1..25.
const std::vector<LevelFile>& LevelFiles();
const LevelFile* FindLevelFile(std::string_view name);

} // namespace hex::levels
