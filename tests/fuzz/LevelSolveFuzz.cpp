// Level lines of any bytes through the parser the game and the level tool share, and every
// line that parses as a full grid through both solvers, which must agree. The first byte
// picks the family (bit 0: pieces turn) and how the rest is read (bit 1: as the line itself,
// else one byte per cell, -1..12, written as a line: boards the solvers rarely get otherwise).
#include "core/grid/LevelLine.h"
#include "levels/Solver.h"
#include "levels/TileCount.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) {
        return 0;
    }
    const bool rotations = (data[0] & 1) != 0;
    std::string_view line(reinterpret_cast<const char*>(data + 1), size - 1);
    std::string written;
    if ((data[0] & 2) == 0) {
        hex::grid::LevelColumns grid(hex::grid::kColumns, std::vector<int>(hex::grid::kRows, -1));
        for (std::size_t i = 1; i < size && i <= hex::grid::kCellCount; ++i) {
            grid[(i - 1) / hex::grid::kRows][(i - 1) % hex::grid::kRows] = data[i] % 14 - 1;
        }
        written = hex::grid::FormatLevelLine(grid);
        line = written;
    }

    std::string error;
    const auto columns = hex::grid::ParseLevelLine(line, &error);
    if (columns && hex::grid::ParseLevelLine(hex::grid::FormatLevelLine(*columns)) != columns) {
        std::abort(); // what the parser reads, written back, must read the same
    }
    const auto level = hex::levels::Level::FromLine(line, &error);
    if (!level) {
        return 0;
    }
    const hex::levels::Puzzle puzzle = hex::levels::Puzzle::Of(*level, rotations);
    constexpr std::uint64_t kLimit = 64;
    const hex::levels::SolveReport solved = hex::levels::Solve(puzzle, kLimit, 2);
    for (const hex::levels::Tiling& tiling : solved.tilings) {
        hex::levels::CellMask covered = 0;
        for (const hex::levels::CellMask piece : tiling) {
            if (covered & piece) {
                std::abort();
            }
            covered |= piece;
        }
        if (covered != puzzle.cells) {
            std::abort();
        }
    }
    // The fast counter cuts pockets smaller than the smallest piece, so it needs whole pieces.
    if (std::all_of(puzzle.pieces.begin(), puzzle.pieces.end(), hex::levels::IsConnected) &&
        hex::levels::TileCount(puzzle).Count(kLimit) != solved.count) {
        std::abort();
    }
    hex::levels::Difficulty(puzzle);
    return 0;
}
