#include "levels/TileCount.h"

#include <algorithm>
#include <bit>

namespace hex::levels {

namespace {

// Counts below states already searched: a direct-mapped cache per thread, emptied for each
// count by a new stamp rather than by clearing.
struct Remembered {
    CellMask open = 0;
    std::uint32_t used = 0;
    std::uint32_t stamp = 0;
    std::uint64_t count = 0;
};

constexpr int kMemoBits = 16;

struct Memo {
    std::vector<Remembered> slots = std::vector<Remembered>(std::size_t{1} << kMemoBits);
    std::uint32_t stamp = 0;

    void Renew() {
        if (++stamp == 0) {
            std::fill(slots.begin(), slots.end(), Remembered{});
            stamp = 1;
        }
    }
    Remembered& At(CellMask open, unsigned used) {
        const std::uint64_t h =
            (open ^ (std::uint64_t{used} * 0xD6E8FEB86659FD93ull)) * 0x9E3779B97F4A7C15ull;
        return slots[h >> (64 - kMemoBits)];
    }
};

Memo& ThreadMemo() {
    thread_local Memo memo;
    return memo;
}

} // namespace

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
    solvable = pieceCount > 0 && pieceCount <= 32 && total == std::popcount(cells);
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
        ThreadMemo().Renew();
        Run(cells, 0, pieceCount);
    }
    return std::min(found, stopAt);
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

template <typename Each>
void TileCount::ForEachStep(CellMask open, unsigned used, Each each) const {
    for (const Option& option : byFirstCell[std::countr_zero(open)]) {
        if ((used >> option.piece) & 1u || (option.mask & ~open) != 0) {
            continue;
        }
        const CellMask rest = open & ~option.mask;
        if (rest != 0 && PocketTooSmall(rest, NeighbourMask(option.mask))) {
            continue;
        }
        if (!each(option, rest)) {
            return;
        }
    }
}

std::uint64_t TileCount::Run(CellMask open, unsigned used, int left) {
    if (open == 0) {
        ++found;
        if (kept && kept->size() < keepCount) {
            kept->push_back(chosen);
        }
        return 1;
    }
    // Two pieces or fewer left are cheaper to search than to look up; while tilings are still
    // being kept, every solution must be walked.
    const bool remember = left > 2 && (!kept || kept->size() >= keepCount);
    Remembered* slot = nullptr;
    if (remember) {
        Memo& memo = ThreadMemo();
        slot = &memo.At(open, used);
        if (slot->stamp == memo.stamp && slot->open == open && slot->used == used) {
            found += slot->count;
            return slot->count;
        }
    }
    const std::uint64_t before = found;
    ForEachStep(open, used, [&](const Option& option, CellMask rest) {
        chosen[option.piece] = option.mask;
        Run(rest, used | (1u << option.piece), left - 1);
        return found < stopAt;
    });
    if (found >= stopAt) {
        return found - before;
    }
    const std::uint64_t below = found - before;
    if (remember) {
        // The slot may have been taken by a state below; this one is as good to keep.
        *slot = {open, used, ThreadMemo().stamp, below};
    }
    return below;
}

} // namespace hex::levels
