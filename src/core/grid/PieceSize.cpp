/*
 * Measures a piece in two steps: MeasureExtent finds the columns and rows its cells span and how
 * its edge rows sit in the stagger, and SizeOf turns that into width and height.
 */
#include "core/grid/PieceSize.h"

#include <algorithm>
#include <cassert>

namespace hex::grid {

PieceExtent MeasureExtent(std::span<const Cell> cells) {
    assert(!cells.empty());
    PieceExtent e{cells.front().column, cells.front().column, cells.front().row,
                  cells.front().row};
    for (const Cell cell : cells) {
        e.firstColumn = std::min(e.firstColumn, cell.column);
        e.lastColumn = std::max(e.lastColumn, cell.column);
        e.minRow = std::min(e.minRow, cell.row);
        e.maxRow = std::max(e.maxRow, cell.row);
    }
    const auto reaches = [&](int row, int parity) {
        return std::any_of(cells.begin(), cells.end(), [&](Cell cell) {
            return cell.row == row && (cell.column & 1) == parity;
        });
    };
    // One row can set both flags: cells in columns 0 and 1 of a single row do.
    e.topLifted = reaches(e.minRow, 1);
    e.bottomLowered = reaches(e.maxRow, 0);
    return e;
}

PieceSize SizeOf(const PieceExtent& e) {
    // A single cell sets exactly one flag, so it stays 50 high; two side by side set both and give
    // 50 + 30 = 80.
    int correction = 0;
    if (e.topLifted && e.bottomLowered) {
        correction = 30;
    } else if (!e.topLifted && !e.bottomLowered) {
        correction = -30;
    }
    const int columnCount = e.ColumnCount();
    // Neighbouring columns overlap by 10, so three columns are 150 - 20 = 130 wide.
    return {50 * columnCount - 10 * (columnCount - 1), 50 * e.RowCount() + correction};
}

PieceSize MeasurePiece(std::span<const Cell> cells) {
    return SizeOf(MeasureExtent(cells));
}

} // namespace hex::grid
