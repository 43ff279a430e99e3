#pragma once

#include "levels/Solver.h"

#include <cstdint>
#include <vector>

namespace hex::levels {

// A fast solution counter for the generator: the board is one 64-bit mask and every step
// covers the first open cell (in column order) with a placement whose first cell it is, so a
// step costs a few bit tests and no count of placements per cell. Dead ends show as pockets
// too small for the smallest piece, which are cut at once (so pieces must be connected). A
// board tiled in many ways reaches the same open cells with the same pieces left along many
// paths; the count below such a state is remembered, so each is searched once. Counts the
// same solutions as Solve; its node counts differ, so difficulty stays Solve's.
class TileCount {
public:
    explicit TileCount(const Puzzle& puzzle);

    // Solutions up to `limit`; the first `keep` are stored in `tilings`.
    std::uint64_t Count(std::uint64_t limit, std::size_t keep = 0,
                        std::vector<Tiling>* tilings = nullptr);

    std::size_t PlacementCount() const { return placementCount; }

private:
    struct Option {
        CellMask mask;
        int piece;
    };
    // Solutions below this state; stops early (with a partial count) at the limit.
    std::uint64_t Run(CellMask open, unsigned used, int left);
    bool PocketTooSmall(CellMask open, CellMask near) const;
    // The placements that may cover the first open cell next.
    template <typename Each> void ForEachStep(CellMask open, unsigned used, Each each) const;

    std::vector<std::vector<Option>> byFirstCell; // placements by their first cell
    std::vector<CellMask> chosen;
    std::size_t placementCount = 0;
    int pieceCount = 0;
    int smallestPiece = 0;
    bool solvable = true;
    CellMask cells = 0;
    std::uint64_t found = 0;
    std::uint64_t stopAt = 0;
    std::size_t keepCount = 0;
    std::vector<Tiling>* kept = nullptr;
};

} // namespace hex::levels
