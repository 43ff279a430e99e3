#include "levels/TileCount.h"

#include <algorithm>
#include <bit>

namespace hex::levels {

TileCount::TileCount(const Puzzle& puzzle)
    : byFirstCell(grid::kCellCount), pieceCount(static_cast<int>(puzzle.pieces.size())),
      cells(puzzle.cells) {
    int total = 0;
    smallestPiece = grid::kCellCount;
    for (int p = 0; p < pieceCount; ++p) {
        const int size = std::popcount(puzzle.pieces[p]);
        total += size;
        smallestPiece = std::min(smallestPiece, size);
        for (const CellMask mask : Placements(puzzle.pieces[p], cells, puzzle.rotations)) {
            byFirstCell[std::countr_zero(mask)].push_back({mask, p});
            ++placementCount;
        }
    }
    solvable = pieceCount > 0 && total == std::popcount(cells);
}

std::uint64_t TileCount::Count(std::uint64_t limit, std::size_t keep,
                               std::vector<Tiling>* tilings) {
    found = 0;
    stopAt = limit;
    keepCount = tilings ? keep : 0;
    kept = tilings;
    if (tilings) {
        tilings->clear();
    }
    chosen.assign(pieceCount, 0);
    if (solvable && limit > 0) {
        Run(cells, 0);
    }
    return found;
}

// True when a part of `open` next to `near` is cut off with fewer cells than any piece has.
bool TileCount::PocketTooSmall(CellMask open, CellMask near) const {
    CellMask checked = 0;
    for (CellMask m = near & open; m; m &= m - 1) {
        const CellMask start = m & (~m + 1);
        if (start & checked) {
            continue;
        }
        CellMask reached = start;
        while (std::popcount(reached) < smallestPiece) {
            const CellMask next = reached | (NeighbourMask(reached) & open);
            if (next == reached) {
                return true;
            }
            reached = next;
        }
        checked |= reached;
    }
    return false;
}

bool TileCount::Run(CellMask open, unsigned used) {
    if (open == 0) {
        ++found;
        if (kept && kept->size() < keepCount) {
            kept->push_back(chosen);
        }
        return found >= stopAt;
    }
    const int first = std::countr_zero(open);
    for (const Option& option : byFirstCell[first]) {
        if ((used >> option.piece) & 1u || (option.mask & ~open) != 0) {
            continue;
        }
        const CellMask rest = open & ~option.mask;
        if (rest != 0 && PocketTooSmall(rest, NeighbourMask(option.mask))) {
            continue;
        }
        chosen[option.piece] = option.mask;
        if (Run(rest, used | (1u << option.piece))) {
            return true;
        }
    }
    return false;
}

} // namespace hex::levels
