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

// Width from the columns spanned, height from the rows spanned corrected by the stagger: a top
// row reaching an odd (higher) column and a bottom row reaching an even (lower) one make the
// piece half a row taller, the opposite half a row shorter. `cells` must not be empty.
PieceSize MeasurePiece(std::span<const Cell> cells);

} // namespace hex::grid
