#pragma once

#include "core/grid/HexCell.h"

#include <span>

namespace hex::grid {

// A piece's size in the tray, in its own units.
struct PieceSize {
    int width = 0;
    int height = 0;

    friend constexpr bool operator==(PieceSize, PieceSize) = default;
};

// The columns and rows a piece spans, and how its top and bottom rows sit in the stagger.
struct PieceExtent {
    int firstColumn = 0;
    int lastColumn = 0;
    int minRow = 0;
    int maxRow = 0;
    bool topLifted = false;     // the top row reaches an odd (higher) column
    bool bottomLowered = false; // the bottom row reaches an even (lower) column

    int ColumnCount() const { return lastColumn - firstColumn + 1; }
    int RowCount() const { return maxRow - minRow + 1; }
};

// `cells` must not be empty.
PieceExtent MeasureExtent(std::span<const Cell> cells);
PieceSize SizeOf(const PieceExtent& extent);

// Width from the columns spanned, height from the rows spanned corrected by the stagger: a top
// row reaching an odd (higher) column and a bottom row reaching an even (lower) one make the
// piece half a row taller, the opposite half a row shorter. `cells` must not be empty.
PieceSize MeasurePiece(std::span<const Cell> cells);

} // namespace hex::grid
