#pragma once

#include <array>
#include <compare>

namespace hex::grid {

inline constexpr int kColumns = 9;
inline constexpr int kRows = 6;
inline constexpr int kCellCount = kColumns * kRows;

// Axial coordinates of the flat-topped grid: q is the column, r runs down the slanted axis,
// so translations and 60 degree turns are plain integer arithmetic.
struct Axial {
    int q = 0;
    int r = 0;

    friend constexpr Axial operator+(Axial a, Axial b) { return {a.q + b.q, a.r + b.r}; }
    friend constexpr Axial operator-(Axial a, Axial b) { return {a.q - b.q, a.r - b.r}; }
    friend constexpr bool operator==(Axial, Axial) = default;
    friend constexpr auto operator<=>(Axial, Axial) = default;
};

// A board position: column 1..9 from the left, row 1..6 from the top. Odd columns sit half a
// row higher than even ones; positions outside the board are valid values, only not OnBoard.
struct Cell {
    int column = 0;
    int row = 0;

    friend constexpr bool operator==(Cell, Cell) = default;
    friend constexpr auto operator<=>(Cell, Cell) = default;
};

constexpr int ColumnLift(int column) {
    return (column + (column & 1)) / 2;
}

constexpr Axial ToAxial(Cell cell) {
    return {cell.column, cell.row - ColumnLift(cell.column)};
}
constexpr Cell ToCell(Axial axial) {
    return {axial.q, axial.r + ColumnLift(axial.q)};
}

constexpr bool OnBoard(Cell cell) {
    return cell.column >= 1 && cell.column <= kColumns && cell.row >= 1 && cell.row <= kRows;
}

// Index of an on-board cell in column order: (column - 1) * 6 + (row - 1).
constexpr int CellIndex(Cell cell) {
    return (cell.column - 1) * kRows + (cell.row - 1);
}
constexpr Cell CellAt(int index) {
    return {index / kRows + 1, index % kRows + 1};
}

// The six neighbours: up, down, then the two cells of each side column.
std::array<Cell, 6> Neighbours(Cell cell);
bool AreNeighbours(Cell a, Cell b);

// Moves `cell` by the translation that takes `from` onto `to`. Moving by an odd number of
// columns shifts the row by the stagger, which is why this goes through axial coordinates.
Cell Translate(Cell cell, Cell from, Cell to);

// Turns by `turns` x 60 degrees counter-clockwise on screen about the origin / a centre cell.
Axial Rotate(Axial axial, int turns);
Cell Rotate(Cell cell, Cell centre, int turns);

} // namespace hex::grid
