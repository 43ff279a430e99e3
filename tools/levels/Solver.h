#pragma once

#include "levels/Level.h"

#include <cstdint>
#include <vector>

namespace hex::levels {

// What a player must do: put every piece once, covering every cell of `cells` exactly once.
struct Puzzle {
    CellMask cells = 0;
    std::vector<CellMask> pieces; // each piece where the level draws it, in id order (no gaps)
    bool rotations = false;

    static Puzzle Of(const Level& level, bool rotations);
};

// Every cell set the piece can take inside `cells`, by translation and, with `rotations`,
// 60 degree turns.
std::vector<CellMask> Placements(CellMask piece, CellMask cells, bool rotations);

// Where each piece lies, in piece order.
using Tiling = std::vector<CellMask>;

struct SolveReport {
    std::uint64_t count = 0;
    bool complete = true; // false when counting stopped at the limit
    std::uint64_t nodes = 0;
    std::vector<Tiling> tilings; // the first `keep` solutions found
};

SolveReport Solve(const Puzzle& puzzle, std::uint64_t limit, std::size_t keep = 0);

// The solver's work to find the solution and prove there is no other (with several, to count
// up to 48 of them): the number of piece placements it tries, branching on the cell or piece
// with the fewest choices first.
inline constexpr std::uint64_t kDifficultyLimit = 48;
std::uint64_t Difficulty(const Puzzle& puzzle);

} // namespace hex::levels
