#include "levels/Level.h"

#include "core/grid/LevelLine.h"

#include <algorithm>
#include <bit>

namespace hex::levels {

using grid::Cell;

std::optional<Level> Level::FromLine(std::string_view line, std::string* error) {
    std::string reason;
    const std::optional<grid::LevelColumns> columns = grid::ParseLevelLine(line, &reason);
    if (!columns || !grid::IsFullGrid(*columns)) {
        if (error) {
            *error = columns ? "not a full grid of 9 columns of 6 values" : reason;
        }
        return std::nullopt;
    }
    Level level;
    for (int c = 0; c < grid::kColumns; ++c) {
        for (int r = 0; r < grid::kRows; ++r) {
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
    return std::max(0, *std::max_element(values.begin(), values.end()));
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
        mask &= mask - 1;
    }
    return cells;
}

CellMask MaskOf(Cell cell) {
    return grid::OnBoard(cell) ? CellMask{1} << grid::CellIndex(cell) : 0;
}

namespace {

const std::array<CellMask, grid::kCellCount>& NeighbourTable() {
    static const std::array<CellMask, grid::kCellCount> table = [] {
        std::array<CellMask, grid::kCellCount> t{};
        for (int i = 0; i < grid::kCellCount; ++i) {
            for (const Cell n : grid::Neighbours(grid::CellAt(i))) {
                t[i] |= MaskOf(n);
            }
        }
        return t;
    }();
    return table;
}

} // namespace

CellMask NeighbourMask(CellMask mask) {
    const auto& table = NeighbourTable();
    CellMask around = 0;
    for (CellMask m = mask; m; m &= m - 1) {
        around |= table[std::countr_zero(m)];
    }
    return around & ~mask;
}

bool IsConnected(CellMask mask) {
    if (mask == 0) {
        return false;
    }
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
    std::sort(cells.begin(), cells.end());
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
