#include "core/grid/PieceSize.h"

#include <algorithm>
#include <cassert>

namespace hex::grid {

PieceSize MeasurePiece(std::span<const Cell> cells) {
    assert(!cells.empty());
    int firstColumn = cells.front().column;
    int lastColumn = firstColumn;
    int minRow = cells.front().row;
    int maxRow = minRow;
    for (const Cell cell : cells) {
        firstColumn = std::min(firstColumn, cell.column);
        lastColumn = std::max(lastColumn, cell.column);
        minRow = std::min(minRow, cell.row);
        maxRow = std::max(maxRow, cell.row);
    }
    const auto reaches = [&](int row, int parity) {
        return std::any_of(cells.begin(), cells.end(), [&](Cell cell) {
            return cell.row == row && (cell.column & 1) == parity;
        });
    };
    const bool topLifted = reaches(minRow, 1);
    const bool bottomLowered = reaches(maxRow, 0);
    int correction = 0;
    if (topLifted && bottomLowered) {
        correction = 30;
    } else if (!topLifted && !bottomLowered) {
        correction = -30;
    }
    const int columnCount = lastColumn - firstColumn + 1;
    const int rowCount = maxRow - minRow + 1;
    return {50 * columnCount - 10 * (columnCount - 1), 50 * rowCount + correction};
}

} // namespace hex::grid
