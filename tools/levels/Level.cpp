/*
 * Converts a level between its text line and a flat array of cell values, and derives from that
 * array the 64-bit masks the board geometry works on. Bit i of a mask is the cell with index i, so
 * the mask methods, CellsOf and NeighbourMask must all agree on the column-by-column order of the
 * grid. IsConnected grows a region through NeighbourMask, and ShapeOf turns a mask into a
 * position-free form that can be compared.
 */
#include "levels/Level.h"

#include "core/grid/LevelLine.h"

#include <algorithm>
#include <bit>

namespace hex::levels {

using grid::Cell;

std::optional<Level> Level::FromLine(std::string_view line, std::string* error) {
    std::string reason;
    const std::optional<grid::LevelColumns> columns = grid::ParseLevelGrid(line, &reason);
    if (!columns) {
        if (error) {
            *error = reason;
        }
        return std::nullopt;
    }
    Level level;
    for (int c = 0; c < grid::kColumns; ++c) {
        for (int r = 0; r < grid::kRows; ++r) {
            // Parsed columns count from 0 while cells count from 1, hence the + 1 here and the - 1
            // in ToLine.
            level.values[grid::CellIndex({c + 1, r + 1})] = (*columns)[c][r];
        }
    }
    return level;
}

std::string Level::ToLine() const {
    grid::LevelColumns columns(grid::kColumns, std::vector<int>(grid::kRows));
    for (int i = 0; i < grid::kCellCount; ++i) {
        const Cell cell = grid::CellAt(i);
        columns[cell.column - 1][cell.row - 1] = values[i];
    }
    return grid::FormatLevelLine(columns);
}

int Level::PieceCount() const {
    // A board without pieces has a maximum of -1 or 0, and both give 0. Ids may have gaps: with
    // pieces 1 and 3 this returns 3, while PieceIds lists two.
    return std::max(0, *std::max_element(values.begin(), values.end()));
}

std::vector<int> Level::PieceIds() const {
    std::vector<int> ids;
    for (const int value : values) {
        if (value > 0 && std::find(ids.begin(), ids.end(), value) == ids.end()) {
            ids.push_back(value);
        }
    }
    std::sort(ids.begin(), ids.end());
    return ids;
}

CellMask Level::BoardMask() const {
    CellMask mask = 0;
    for (int i = 0; i < grid::kCellCount; ++i) {
        if (values[i] >= 0) {
            mask |= CellMask{1} << i;
        }
    }
    return mask;
}

CellMask Level::PlayableMask() const {
    CellMask mask = 0;
    for (int i = 0; i < grid::kCellCount; ++i) {
        if (values[i] > 0) {
            mask |= CellMask{1} << i;
        }
    }
    return mask;
}

CellMask Level::PieceMask(int id) const {
    CellMask mask = 0;
    for (int i = 0; i < grid::kCellCount; ++i) {
        if (values[i] == id) {
            mask |= CellMask{1} << i;
        }
    }
    return mask;
}

int Level::LockCount() const {
    return static_cast<int>(std::count(values.begin(), values.end(), kLock));
}

std::vector<Cell> CellsOf(CellMask mask) {
    std::vector<Cell> cells;
    while (mask) {
        cells.push_back(grid::CellAt(std::countr_zero(mask)));
        // Clears the lowest set bit, so cells come out in ascending index order.
        mask &= mask - 1;
    }
    return cells;
}

namespace {

constexpr CellMask MaskWhere(bool (*test)(Cell)) {
    CellMask mask = 0;
    for (int i = 0; i < grid::kCellCount; ++i) {
        if (test(grid::CellAt(i))) {
            mask |= CellMask{1} << i;
        }
    }
    return mask;
}

constexpr CellMask kAll = MaskWhere([](Cell) { return true; });
constexpr CellMask kTopRow = MaskWhere([](Cell c) { return c.row == 1; });
constexpr CellMask kBottomRow = MaskWhere([](Cell c) { return c.row == grid::kRows; });
constexpr CellMask kOddColumns = MaskWhere([](Cell c) { return (c.column & 1) == 1; });

} // namespace

// Bit-parallel: a column is 6 bits, so up and down are shifts by 1 and the side columns by 6.
// Odd columns sit higher, so their other side neighbours are a row up (shift 6 - 1); even
// columns', a row down (6 + 1).
CellMask NeighbourMask(CellMask mask) {
    // Without these masks a shift by 1 would cross into the next column: row 6 of column 1 is bit
    // 5, and bit 6 is row 1 of column 2.
    const CellMask notTop = mask & ~kTopRow;
    const CellMask notBottom = mask & ~kBottomRow;
    const CellMask liftedUp = notTop & kOddColumns;
    const CellMask loweredDown = notBottom & ~kOddColumns;
    // Bit 13 is column 3, row 2, an odd column: it yields 14, 12, 19 and 7, then 18 and 6 from the
    // lifted shifts.
    const CellMask around = (notBottom << 1) | (notTop >> 1) | (mask << 6) | (mask >> 6) |
                            (liftedUp << 5) | (liftedUp >> 7) | (loweredDown << 7) |
                            (loweredDown >> 5);
    // Shifts from the last column land past the grid, and adjacent cells of the mask reach each
    // other; both are dropped here.
    return around & kAll & ~mask;
}

bool IsConnected(CellMask mask) {
    if (mask == 0) {
        // Empty counts as not connected, so a caller that accepts an empty rest must test for it
        // first.
        return false;
    }
    // Flood fill from the lowest set bit; each pass adds the neighbours inside the mask until
    // nothing changes.
    CellMask reached = mask & (~mask + 1);
    for (;;) {
        const CellMask next = reached | (NeighbourMask(reached) & mask);
        if (next == reached) {
            return reached == mask;
        }
        reached = next;
    }
}

namespace {

Shape Normalised(std::vector<grid::Axial> cells) {
    if (cells.empty()) {
        return cells;
    }
    std::sort(cells.begin(), cells.end());
    // Taken after sorting, so the origin does not depend on the order the cells arrived in.
    const grid::Axial origin = cells.front();
    for (grid::Axial& a : cells) {
        a = a - origin;
    }
    return cells;
}

} // namespace

Shape ShapeOf(CellMask mask, bool rotations) {
    std::vector<grid::Axial> cells;
    for (const Cell cell : CellsOf(mask)) {
        // Axial offsets stay the same when a piece moves to a column of other parity; column and
        // row differences do not.
        cells.push_back(grid::ToAxial(cell));
    }
    Shape best = Normalised(cells);
    if (rotations) {
        for (int turn = 1; turn < 6; ++turn) {
            std::vector<grid::Axial> turned;
            for (const grid::Axial a : cells) {
                turned.push_back(grid::Rotate(a, turn));
            }
            best = std::min(best, Normalised(turned));
        }
    }
    return best;
}

} // namespace hex::levels
