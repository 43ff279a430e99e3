#include "levels/CoverSearch.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cassert>
#include <cstring>
#include <limits>

namespace hex::levels {

namespace {

constexpr int kWordBits = 64;
// A cell's count is at most six turns at each of 54 anchors for each of at most 32 pieces:
// fewer than 2^14.
constexpr int kMaxSlices = 14;
// Two masks side by side: the adder tree works on two placements' cells in one instruction.
using MaskPair = CellMask __attribute__((vector_size(2 * sizeof(CellMask))));
// The ruled-out placements are added up in blocks of this many (CountAfter's adder tree).
constexpr int kBlock = 16;

template <typename Bits> struct FullSum {
    Bits sum, carry;
};

template <typename Bits> FullSum<Bits> Add(Bits a, Bits b, Bits c) {
    const Bits half = a ^ b;
    return {half ^ c, (a & b) | (half & c)};
}

MaskPair PairAt(const CellMask* masks) {
    MaskPair pair;
    std::memcpy(&pair, masks, sizeof pair);
    return pair;
}

} // namespace

CoverSearch::CoverSearch(CellMask boardCells, int pieces)
    : cells(boardCells), pieceCount(pieces), firstOfPiece(pieces + 1, 0) {
    assert(pieces >= 0 && pieces <= std::numeric_limits<unsigned>::digits);
}

void CoverSearch::AddPlacement(int piece, CellMask mask) {
    assert(piece >= 0 && piece < pieceCount);
    assert(pieceOf.empty() || piece >= pieceOf.back());
    assert(mask != 0 && (mask & ~cells) == 0);
    maskOf.push_back(mask);
    pieceOf.push_back(piece);
    for (int p = piece + 1; p <= pieceCount; ++p) {
        firstOfPiece[p] = static_cast<int>(maskOf.size());
    }
}

CoverSearch::Stats CoverSearch::Search(std::uint64_t limit, const OnSolution& onSolution) {
    const int placementCount = static_cast<int>(maskOf.size());
    words = std::max(1, (placementCount + kWordBits - 1) / kWordBits);
    coveringCell.assign(static_cast<std::size_t>(kWordBits) * words, 0);
    ofPiece.assign(static_cast<std::size_t>(pieceCount) * words, 0);
    std::array<int, kWordBits> rootCount{};
    for (int o = 0; o < placementCount; ++o) {
        const Word bit = Word{1} << (o % kWordBits);
        ofPiece[pieceOf[o] * words + o / kWordBits] |= bit;
        for (CellMask m = maskOf[o]; m != 0; m &= m - 1) {
            coveringCell[std::countr_zero(m) * words + o / kWordBits] |= bit;
            ++rootCount[std::countr_zero(m)];
        }
    }
    slices = std::bit_width(
        static_cast<unsigned>(std::max(1, *std::max_element(rootCount.begin(), rootCount.end()))));
    assert(slices <= kMaxSlices);
    aroundOf.resize(placementCount);
    for (int o = 0; o < placementCount; ++o) {
        aroundOf[o] = NeighbourMask(maskOf[o]) & cells;
    }
    clashOf.assign(static_cast<std::size_t>(placementCount) * words, 0);
    for (int o = 0; o < placementCount; ++o) {
        Word* clash = &clashOf[static_cast<std::size_t>(o) * words];
        const Word* piece = &ofPiece[pieceOf[o] * words];
        std::copy(piece, piece + words, clash);
        for (CellMask m = maskOf[o]; m != 0; m &= m - 1) {
            const Word* covering = &coveringCell[std::countr_zero(m) * words];
            for (int w = 0; w < words; ++w) {
                clash[w] |= covering[w];
            }
        }
    }
    // Every placement places a piece, so no branch goes deeper than there are pieces.
    const int depths = pieceCount + 1;
    levels.assign(depths, {});
    levels[0] = {cells,
                 pieceCount == 0 ? 0u : ~0u >> (std::numeric_limits<unsigned>::digits - pieceCount),
                 slices};
    live.assign(static_cast<std::size_t>(depths) * words, 0);
    for (int o = 0; o < placementCount; ++o) {
        live[o / kWordBits] |= Word{1} << (o % kWordBits);
    }
    chosen.assign(depths, 0);
    ruledOut.assign(placementCount + kBlock - 1, 0);
    counts.assign(static_cast<std::size_t>(depths) * slices, 0);
    for (int cell = 0; cell < kWordBits; ++cell) {
        for (int s = 0; s < slices; ++s) {
            counts[s] |= CellMask{(rootCount[cell] >> s) & 1u} << cell;
        }
    }
    stopAt = limit;
    Stats stats;
    Run(0, stats, onSolution);
    return stats;
}

int CoverSearch::OpenPlacements(int piece, const Word* open) const {
    const Word* mine = &ofPiece[piece * words];
    int count = 0;
    for (int w = firstOfPiece[piece] / kWordBits; w * kWordBits < firstOfPiece[piece + 1]; ++w) {
        count += std::popcount(open[w] & mine[w]);
    }
    return count;
}

CoverSearch::Fewest CoverSearch::LeastOf(CellMask among, std::span<const CellMask> slice) {
    // From the top bit of the counts down, keep the cells with a 0 whenever any has one.
    for (auto bit = slice.rbegin(); bit != slice.rend(); ++bit) {
        const CellMask zero = among & ~*bit;
        among = zero != 0 ? zero : among;
    }
    const int cell = std::countr_zero(among);
    int count = 0;
    for (std::size_t s = 0; s < slice.size(); ++s) {
        count |= static_cast<int>((slice[s] >> cell) & 1u) << s;
    }
    return {cell, count};
}

void CoverSearch::CountAfter(int placement, int depth) {
    const Word* open = &live[static_cast<std::size_t>(depth) * words];
    const Word* clashes = &clashOf[static_cast<std::size_t>(placement) * words];
    int used = levels[depth].slices;
    // The cells of the placements ruled out, in a row with empty masks after them to fill the
    // last block.
    CellMask* row = ruledOut.data();
    const CellMask* masks = maskOf.data();
    for (int w = 0; w < words; ++w, masks += kWordBits) {
        for (Word clash = open[w] & clashes[w]; clash != 0; clash &= clash - 1) {
            *row++ = masks[static_cast<std::size_t>(std::countr_zero(clash))];
        }
    }
    const CellMask* end = row;
    std::fill_n(row, kBlock - 1, 0);
    // Added up per cell sixteen at a time through a tree of full adders into bit-slices held
    // in registers, each of two lanes counting half of the placements; the carry out of the
    // eights goes on into `high`. No cell loses more than it has, so no carry reaches past
    // the slices in use.
    const MaskPair none{};
    MaskPair ones{}, twos{}, fours{}, eights{};
    std::array<MaskPair, kMaxSlices> high;
    std::fill_n(high.begin(), std::max(0, used - 4), none);
    for (const CellMask* block = ruledOut.data(); block < end; block += kBlock) {
        const FullSum<MaskPair> twosA = Add(ones, PairAt(block), PairAt(block + 2));
        const FullSum<MaskPair> twosB = Add(twosA.sum, PairAt(block + 4), PairAt(block + 6));
        const FullSum<MaskPair> foursA = Add(twos, twosA.carry, twosB.carry);
        const FullSum<MaskPair> twosC = Add(twosB.sum, PairAt(block + 8), PairAt(block + 10));
        const FullSum<MaskPair> twosD = Add(twosC.sum, PairAt(block + 12), PairAt(block + 14));
        const FullSum<MaskPair> foursB = Add(foursA.sum, twosC.carry, twosD.carry);
        const FullSum<MaskPair> eightsA = Add(fours, foursA.carry, foursB.carry);
        ones = twosD.sum;
        twos = foursB.sum;
        fours = eightsA.sum;
        MaskPair carry = eights & eightsA.carry;
        eights ^= eightsA.carry;
        for (MaskPair* slice = high.data(); (carry[0] | carry[1]) != 0; ++slice) {
            const MaskPair next = *slice & carry;
            *slice ^= carry;
            carry = next;
        }
    }
    // The next level's counts are these less both lanes' ruled out, slice by slice with a
    // borrow for each.
    const std::array<MaskPair, 4> low{ones, twos, fours, eights};
    const CellMask* before = &counts[static_cast<std::size_t>(depth) * slices];
    CellMask* after = &counts[static_cast<std::size_t>(depth + 1) * slices];
    CellMask borrow = 0, borrowToo = 0;
    for (int s = 0; s < used; ++s) {
        const MaskPair minus = s < 4 ? low[s] : high[s - 4];
        const CellMask from = before[s];
        const CellMask half = from ^ minus[0] ^ borrow;
        borrow = (~from & (minus[0] | borrow)) | (minus[0] & borrow);
        after[s] = half ^ minus[1] ^ borrowToo;
        borrowToo = (~half & (minus[1] | borrowToo)) | (minus[1] & borrowToo);
    }
    // Counts only fall: the top slices empty out as the board fills.
    while (used > 1 && after[used - 1] == 0) {
        --used;
    }
    levels[depth + 1].slices = used;
}

bool CoverSearch::Run(int depth, Stats& stats, const OnSolution& onSolution) {
    const Level level = levels[depth];
    if (level.open == 0 && level.unused == 0) {
        ++stats.solutions;
        if (onSolution) {
            onSolution(std::span<const int>(chosen.data(), depth));
        }
        if (stats.solutions >= stopAt) {
            stats.complete = false;
            return true;
        }
        return false;
    }
    const Word* open = &live[static_cast<std::size_t>(depth) * words];
    int fewest = std::numeric_limits<int>::max();
    const Word* branch = nullptr;
    if (level.open != 0) {
        const std::span<const CellMask> count(&counts[static_cast<std::size_t>(depth) * slices],
                                              level.slices);
        CellMask some = 0;
        for (const CellMask bit : count) {
            some |= bit;
        }
        if ((level.open & ~some) != 0) {
            return false;
        }
        const Fewest onCell = LeastOf(level.open, count);
        fewest = onCell.count;
        branch = &coveringCell[static_cast<std::size_t>(onCell.cell) * words];
    }
    for (unsigned unused = level.unused; unused != 0; unused &= unused - 1) {
        const int piece = std::countr_zero(unused);
        const int count = OpenPlacements(piece, open);
        if (count < fewest) {
            fewest = count;
            branch = &ofPiece[static_cast<std::size_t>(piece) * words];
            if (count == 0) {
                return false;
            }
        }
    }
    if (fewest == 0) {
        return false;
    }
    for (int w = 0; w < words; ++w) {
        for (Word candidates = open[w] & branch[w]; candidates != 0; candidates &= candidates - 1) {
            const int placement = w * kWordBits + std::countr_zero(candidates);
            ++stats.nodes;
            const Word* clashes = &clashOf[static_cast<std::size_t>(placement) * words];
            Word* left = &live[static_cast<std::size_t>(depth + 1) * words];
            for (int v = 0; v < words; ++v) {
                left[v] = open[v] & ~clashes[v];
            }
            // A cell next to the placement that it leaves with nothing ends the branch at
            // once (the next level would pick that cell and find nothing to try): most dead
            // ends are seen here, for a few words' test.
            if (!AllCovered(aroundOf[placement] & level.open, left)) {
                continue;
            }
            chosen[depth] = placement;
            levels[depth + 1].open = level.open & ~maskOf[placement];
            levels[depth + 1].unused = level.unused & ~(1u << pieceOf[placement]);
            CountAfter(placement, depth);
            if (Run(depth + 1, stats, onSolution)) {
                return true;
            }
        }
    }
    return false;
}

bool CoverSearch::AllCovered(CellMask some, const Word* open) const {
    for (; some != 0; some &= some - 1) {
        const Word* covering =
            &coveringCell[static_cast<std::size_t>(std::countr_zero(some)) * words];
        // Every word, not up to the first hit: where that lies cannot be foreseen, and a
        // mispredicted end of the loop costs more than the rest of the words.
        Word any = 0;
        for (int w = 0; w < words; ++w) {
            any |= open[w] & covering[w];
        }
        if (any == 0) {
            return false;
        }
    }
    return true;
}

} // namespace hex::levels
