/*
 * Builds the fixed list of level files from one table of piece ranges and level counts. The normal
 * and rotate files share the table's rows, while the daily files are added by hand between them.
 * The list is built on first use and then searched by name.
 */
#include "levels/LevelFiles.h"

namespace hex::levels {

namespace {

struct Mode {
    int minPieces;
    int maxPieces;
    int levelCount;
};

// A row's position is its mode number less one, so inserting a row renumbers the modes after it
// and changes their file names.
constexpr Mode kModes[25] = {
    {3, 5, 60},   {5, 6, 60},   {3, 6, 60},  {3, 6, 60},   {6, 7, 60},  {7, 8, 60},   {8, 9, 60},
    {9, 10, 60},  {6, 10, 60},  {7, 10, 60}, {7, 10, 60},  {5, 5, 60},  {6, 6, 60},   {7, 7, 60},
    {6, 7, 100},  {7, 8, 100},  {5, 9, 100}, {5, 9, 100},  {8, 9, 100}, {9, 10, 100}, {10, 11, 100},
    {8, 11, 100}, {8, 11, 100}, {6, 11, 80}, {6, 12, 100},
};

std::string ModeFileName(int mode, const Mode& m) {
    std::string name = std::to_string(mode) + "_" + std::to_string(m.minPieces);
    // Equal bounds are written once: mode 12 becomes "12_5", while mode 1 becomes "1_3_5".
    if (m.maxPieces != m.minPieces) {
        name += "_" + std::to_string(m.maxPieces);
    }
    return name;
}

std::vector<LevelFile> BuildFiles() {
    std::vector<LevelFile> files;
    for (int mode = 1; mode <= 25; ++mode) {
        const Mode& m = kModes[mode - 1];
        files.push_back(
            {ModeFileName(mode, m), Family::Normal, mode, m.minPieces, m.maxPieces, m.levelCount});
    }
    constexpr int kDailyLevels = 210;
    files.push_back({"26_dailylv1", Family::Daily, 26, 3, 6, kDailyLevels});
    files.push_back({"27_dailylv2", Family::Daily, 27, 5, 7, kDailyLevels});
    files.push_back({"28_dailylv3", Family::Daily, 28, 7, 10, kDailyLevels});
    for (int mode = 1; mode <= 25; ++mode) {
        const Mode& m = kModes[mode - 1];
        files.push_back({"r_" + ModeFileName(mode, m), Family::Rotate, mode, m.minPieces,
                         m.maxPieces, m.levelCount});
    }
    return files;
}

} // namespace

const std::vector<LevelFile>& LevelFiles() {
    static const std::vector<LevelFile> files = BuildFiles();
    return files;
}

// The match is exact, and an unknown name gives nullptr. The pointer refers into the static list,
// so callers do not own it.
const LevelFile* FindLevelFile(std::string_view name) {
    for (const LevelFile& file : LevelFiles()) {
        if (file.name == name) {
            return &file;
        }
    }
    return nullptr;
}

} // namespace hex::levels
