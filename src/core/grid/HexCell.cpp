/*
 * Does the board's neighbour, shift and turn arithmetic in axial coordinates, where a step is the
 * same in every column, and converts back to cells without checking that they are on the board.
 */
#include "core/grid/HexCell.h"

namespace hex::grid {

namespace {
// Up, down, upper left, lower left, upper right, lower right; Neighbours returns its cells in this
// order.
constexpr std::array<Axial, 6> kDirections{{{0, -1}, {0, 1}, {-1, 0}, {-1, 1}, {1, -1}, {1, 0}}};
} // namespace

std::array<Cell, 6> Neighbours(Cell cell) {
    const Axial centre = ToAxial(cell);
    std::array<Cell, 6> result;
    for (std::size_t i = 0; i < kDirections.size(); ++i) {
        result[i] = ToCell(centre + kDirections[i]);
    }
    return result;
}

bool AreNeighbours(Cell a, Cell b) {
    const Axial d = ToAxial(b) - ToAxial(a);
    // A cell is not its own neighbour, as (0, 0) is not in the table.
    for (const Axial direction : kDirections) {
        if (d == direction) {
            return true;
        }
    }
    return false;
}

Cell Translate(Cell cell, Cell from, Cell to) {
    return ToCell(ToAxial(cell) + (ToAxial(to) - ToAxial(from)));
}

Axial Rotate(Axial axial, int turns) {
    // Brings negative counts into 0 to 5, so -1 becomes 5.
    turns = ((turns % 6) + 6) % 6;
    for (int i = 0; i < turns; ++i) {
        // On screen (y down, r + q / 2 rows below q's top) this is a counter-clockwise turn.
        axial = {axial.q + axial.r, -axial.q};
    }
    return axial;
}

Cell Rotate(Cell cell, Cell centre, int turns) {
    const Axial origin = ToAxial(centre);
    return ToCell(origin + Rotate(ToAxial(cell) - origin, turns));
}

} // namespace hex::grid
