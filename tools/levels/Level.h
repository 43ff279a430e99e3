#pragma once

#include "core/grid/HexCell.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace hex::levels {

using CellMask = std::uint64_t;

inline constexpr int kNoCell = -1;
inline constexpr int kLock = 0;
inline constexpr int kMaxPieces = 12;

// One level on the full 9 x 6 grid, cells in column order (grid::CellIndex).
struct Level {
    std::array<int, grid::kCellCount> values{};

    Level() { values.fill(kNoCell); }

    // Needs the full grid; nullopt and the reason otherwise.
    static std::optional<Level> FromLine(std::string_view line, std::string* error = nullptr);
    std::string ToLine() const;

    int PieceCount() const;            // highest piece id
    std::vector<int> PieceIds() const; // the ids that occur, ascending: the game's pieces
    CellMask BoardMask() const;        // every cell >= 0
    CellMask PlayableMask() const;     // every piece cell
    CellMask PieceMask(int id) const;
    int LockCount() const;
};

std::vector<grid::Cell> CellsOf(CellMask mask);
// The cell's bit; none off the board. Inline: placements are built from it cell by cell.
constexpr CellMask MaskOf(grid::Cell cell) {
    return grid::OnBoard(cell) ? CellMask{1} << grid::CellIndex(cell) : 0;
}
bool IsConnected(CellMask mask);
CellMask NeighbourMask(CellMask mask); // on-board cells next to `mask`, outside it

// A shape with its position removed: sorted axial offsets from its first cell. With
// `rotations` the smallest of its six turns, so turned copies compare equal.
using Shape = std::vector<grid::Axial>;
Shape ShapeOf(CellMask mask, bool rotations);

} // namespace hex::levels
