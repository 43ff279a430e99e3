#pragma once

#include "levels/Level.h"

#include <cstdint>
#include <functional>
#include <span>
#include <vector>

namespace hex::levels {

// The solver's exact cover: every cell of the board covered once, every piece placed once.
// It branches as Algorithm X does on the cell or piece with the fewest open placements
// (cells in mask order before pieces, the first of them on a tie), trying its placements in
// the order they were added, so its tree and its node count are those of the dancing links
// over the same items. The open placements are a bit set, and each level keeps every cell's
// count of them bit-sliced (one mask per bit of the count): a step takes the placements it
// rules out off the counts, sixteen at a time through a tree of full adders on pairs of
// masks, instead of relinking lists, and a step that leaves a cell next to it with nothing is
// dropped before any counting.
class CoverSearch {
public:
    CoverSearch(CellMask cells, int pieceCount);

    // Placements come in piece order, each piece's in the order they are tried.
    void AddPlacement(int piece, CellMask mask);

    struct Stats {
        std::uint64_t solutions = 0;
        std::uint64_t nodes = 0; // placements tried
        bool complete = true;    // false when the search stopped at the limit
    };

    // Counts solutions up to `limit`; `onSolution` receives the chosen placement indexes.
    using OnSolution = std::function<void(std::span<const int> placements)>;
    Stats Search(std::uint64_t limit, const OnSolution& onSolution = {});

    // The piece and the cells of a placement, by the index `onSolution` names it by.
    int PieceOf(int placement) const { return pieceOf[placement]; }
    CellMask CellMaskOf(int placement) const { return maskOf[placement]; }

private:
    using Word = std::uint64_t;
    struct Level {
        CellMask open = 0;   // cells not covered yet
        unsigned unused = 0; // pieces not placed yet
        int slices = 0;      // bits in its largest count
    };

    struct Fewest {
        int cell = 0;
        int count = 0;
    };

    bool Run(int depth, Stats& stats, const OnSolution& onSolution);
    // The next level's counts once `placement` is chosen.
    void CountAfter(int placement, int depth);
    // Of the cells `among`, the first with the least count in `slice` (bit by bit).
    static Fewest LeastOf(CellMask among, std::span<const CellMask> slice);
    // How many placements of `piece` are open.
    int OpenPlacements(int piece, const Word* open) const;
    // Every cell of `some` has an open placement.
    bool AllCovered(CellMask some, const Word* open) const;

    CellMask cells;
    int pieceCount;
    std::vector<CellMask> maskOf;
    std::vector<int> pieceOf;
    std::vector<int> firstOfPiece;  // where each piece's placements start; one more at the end
    int words = 0;                  // words in one bit set of placements
    int slices = 0;                 // bits in the largest count at the start
    std::vector<CellMask> aroundOf; // by placement: the board's cells next to it
    std::vector<Word> clashOf;      // by placement: the placements it rules out, itself included
    std::vector<Word> coveringCell; // by cell: the placements that cover it
    std::vector<Word> ofPiece;      // by piece: its placements
    std::vector<Level> levels;      // by depth
    std::vector<Word> live;         // by depth: the placements still open
    std::vector<CellMask> counts;   // by depth and bit: the open placements over each cell
    std::vector<int> chosen;
    std::vector<CellMask> ruledOut; // CountAfter's row of the ruled-out placements' cells
    std::uint64_t stopAt = 0;
};

} // namespace hex::levels
