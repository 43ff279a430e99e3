#include "levels/CoverSearch.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cassert>
#include <limits>

namespace hex::levels {

namespace {

constexpr int kWordBits = 64;
// Counts never exceed the placements, fewer than 2^16 of them.
constexpr int kMaxSlices = 16;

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
    slices = std::bit_width(static_cast<unsigned>(
        std::max(1, *std::max_element(rootCount.begin(), rootCount.end()))));
    // Every placement places a piece, so no branch goes deeper than there are pieces.
    const int depths = pieceCount + 1;
    levels.assign(depths, {});
    levels[0] = {cells, pieceCount == 0 ? 0u
                                         : ~0u >> (std::numeric_limits<unsigned>::digits - pieceCount)};
    live.assign(static_cast<std::size_t>(depths) * words, 0);
    for (int o = 0; o < placementCount; ++o) {
        live[o / kWordBits] |= Word{1} << (o % kWordBits);
    }
    counts.assign(static_cast<std::size_t>(depths) * slices, 0);
    for (int cell = 0; cell < kWordBits; ++cell) {
        for (int s = 0; s < slices; ++s) {
            counts[s] |= CellMask{(rootCount[cell] >> s) & 1u} << cell;
        }
    }
    chosen.assign(depths, 0);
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

void CoverSearch::Choose(int placement, int depth) {
    const Word* open = &live[static_cast<std::size_t>(depth) * words];
    Word* left = &live[static_cast<std::size_t>(depth + 1) * words];
    const Word* clashes = &clashOf[static_cast<std::size_t>(placement) * words];
    // The placements ruled out, added up per cell in four bit-slices held in registers; the
    // rare carry out of them goes into `high`.
    CellMask ones = 0, twos = 0, fours = 0, eights = 0;
    std::array<CellMask, kMaxSlices> high{};
    for (int w = 0; w < words; ++w) {
        Word clash = open[w] & clashes[w];
        left[w] = open[w] & ~clash;
        for (; clash != 0; clash &= clash - 1) {
            const CellMask mask = maskOf[w * kWordBits + std::countr_zero(clash)];
            const CellMask toTwos = ones & mask;
            ones ^= mask;
            const CellMask toFours = twos & toTwos;
            twos ^= toTwos;
            const CellMask toEights = fours & toFours;
            fours ^= toFours;
            CellMask carry = eights & toEights;
            eights ^= toEights;
            for (CellMask* slice = high.data(); carry != 0; ++slice) {
                const CellMask next = *slice & carry;
                *slice ^= carry;
                carry = next;
            }
        }
    }
    const CellMask* before = &counts[static_cast<std::size_t>(depth) * slices];
    CellMask* after = &counts[static_cast<std::size_t>(depth + 1) * slices];
    // after = before - ruled out, bit-slice by bit-slice with a borrow.
    CellMask borrow = 0;
    for (int s = 0; s < slices; ++s) {
        const CellMask minus = s == 0 ? ones : s == 1 ? twos : s == 2 ? fours : s == 3 ? eights
                                                                              : high[s - 4];
        const CellMask from = before[s];
        after[s] = from ^ minus ^ borrow;
        borrow = (~from & (minus | borrow)) | (minus & borrow);
    }
    levels[depth + 1] = {levels[depth].open & ~maskOf[placement],
                         levels[depth].unused & ~(1u << pieceOf[placement])};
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
    // The open cells with the fewest placements: from the top bit of the counts down, keep
    // those with a 0 whenever any has one.
    int fewest = std::numeric_limits<int>::max();
    const Word* branch = nullptr;
    if (level.open != 0) {
        const CellMask* count = &counts[static_cast<std::size_t>(depth) * slices];
        CellMask least = level.open;
        for (int s = slices - 1; s >= 0; --s) {
            const CellMask zero = least & ~count[s];
            least = zero != 0 ? zero : least;
        }
        const int cell = std::countr_zero(least);
        fewest = 0;
        for (int s = 0; s < slices; ++s) {
            fewest |= static_cast<int>((count[s] >> cell) & 1u) << s;
        }
        if (fewest == 0) {
            return false;
        }
        branch = &coveringCell[static_cast<std::size_t>(cell) * words];
    }
    for (unsigned unused = level.unused; unused != 0; unused &= unused - 1) {
        const int piece = std::countr_zero(unused);
        const int count = OpenPlacements(piece, open);
        if (count < fewest) {
            fewest = count;
            branch = &ofPiece[static_cast<std::size_t>(piece) * words];
        }
    }
    if (fewest == 0) {
        return false;
    }
    for (int w = 0; w < words; ++w) {
        for (Word candidates = open[w] & branch[w]; candidates != 0;
             candidates &= candidates - 1) {
            const int placement = w * kWordBits + std::countr_zero(candidates);
            ++stats.nodes;
            chosen[depth] = placement;
            Choose(placement, depth);
            if (Run(depth + 1, stats, onSolution)) {
                return true;
            }
        }
    }
    return false;
}

} // namespace hex::levels
