#pragma once

#include "levels/Level.h"
#include "levels/LevelFiles.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace hex::levels {

// No two pieces share a shape (up to translation, and with `rotations` up to turns too).
bool ShapesDistinct(const std::vector<CellMask>& pieces, bool rotations);

// The pieces, in id order, stand in the tray.
bool PiecesFitTray(const std::vector<CellMask>& pieces);

struct LevelReport {
    int pieces = 0;
    int locks = 0;
    std::uint64_t solutions = 0;
    std::uint64_t difficulty = 0;
    double seconds = 0;
};

// Every rule one level follows on its own, the single solution included. Returns what fails.
std::vector<std::string> CheckLevel(const Level& level, const LevelFile& file, LevelReport* report);

struct FileProblem {
    int line = 0; // 0: the file as a whole
    std::string message;
};

struct FileReport {
    std::vector<FileProblem> problems;
    std::vector<LevelReport> levels;
};

// Checks the text of one file: every level, then the rules across levels (count, no repeats,
// piece counts and difficulty rising block by block). `jobs` threads share the levels.
FileReport CheckFile(const LevelFile& file, std::string_view text, int jobs);

inline constexpr int kBlockSize = 10;

// The rules across a file's levels: the first level at the low end of the piece range, the
// last at the top, no block of ten with fewer pieces on average than the first block or more
// than the last, and no block easier on average than the block before it.
void CheckOrder(const LevelFile& file, const std::vector<LevelReport>& levels,
                std::vector<FileProblem>& problems);

} // namespace hex::levels
