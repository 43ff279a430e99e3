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
// Slices counted at every step; only above their reach are the counts told in full.
constexpr int kSaturatedSlices = 4;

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
    for (int o = 0; o < placementCount; ++o) {
        const Word bit = Word{1} << (o % kWordBits);
        ofPiece[pieceOf[o] * words + o / kWordBits] |= bit;
        for (CellMask m = maskOf[o]; m != 0; m &= m - 1) {
            coveringCell[std::countr_zero(m) * words + o / kWordBits] |= bit;
        }
    }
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
    levels[0] = {cells, pieceCount == 0 ? 0u
                                         : ~0u >> (std::numeric_limits<unsigned>::digits - pieceCount)};
    live.assign(static_cast<std::size_t>(depths) * words, 0);
    for (int o = 0; o < placementCount; ++o) {
        live[o / kWordBits] |= Word{1} << (o % kWordBits);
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

template <typename Each> void CoverSearch::ForEachOpen(const Word* open, Each each) const {
    for (int w = 0; w < words; ++w) {
        const CellMask* masks = &maskOf[static_cast<std::size_t>(w) * kWordBits];
        for (Word bits = open[w]; bits != 0; bits &= bits - 1) {
            each(masks[std::countr_zero(bits)]);
        }
    }
}

CoverSearch::Fewest CoverSearch::FewestOnCell(const Word* open, CellMask uncovered) const {
    // Counts up to fifteen per cell in four bit-slices, with a mask of the cells that reach
    // sixteen.
    CellMask ones = 0, twos = 0, fours = 0, eights = 0, many = 0;
    ForEachOpen(open, [&](CellMask mask) {
        const CellMask toTwos = ones & mask;
        ones ^= mask;
        const CellMask toFours = twos & toTwos;
        twos ^= toTwos;
        const CellMask toEights = fours & toFours;
        fours ^= toFours;
        many |= eights & toEights;
        eights ^= toEights;
    });
    const std::array<CellMask, kSaturatedSlices> slice{ones, twos, fours, eights};
    const CellMask some = ones | twos | fours | eights | many;
    if (const CellMask none = uncovered & ~some; none != 0) {
        return {std::countr_zero(none), 0};
    }
    if ((uncovered & ~many) == 0) {
        return ExactFewestOnCell(open, uncovered);
    }
    return LeastOf(uncovered & ~many, slice);
}

CoverSearch::Fewest CoverSearch::ExactFewestOnCell(const Word* open, CellMask uncovered) const {
    std::array<CellMask, kMaxSlices> slice{};
    int used = 0;
    ForEachOpen(open, [&](CellMask mask) {
        int s = 0;
        for (CellMask carry = mask; carry != 0; ++s) {
            const CellMask next = slice[s] & carry;
            slice[s] ^= carry;
            carry = next;
        }
        used = std::max(used, s);
    });
    return LeastOf(uncovered, std::span<const CellMask>(slice.data(), used));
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
        const Fewest onCell = FewestOnCell(open, level.open);
        if (onCell.count == 0) {
            return false;
        }
        fewest = onCell.count;
        branch = &coveringCell[static_cast<std::size_t>(onCell.cell) * words];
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
            levels[depth + 1] = {level.open & ~maskOf[placement],
                                 level.unused & ~(1u << pieceOf[placement])};
            if (Run(depth + 1, stats, onSolution)) {
                return true;
            }
        }
    }
    return false;
}

bool CoverSearch::AllCovered(CellMask some, const Word* open) const {
    for (; some != 0; some &= some - 1) {
        const Word* covering = &coveringCell[static_cast<std::size_t>(std::countr_zero(some)) * words];
        int w = 0;
        while (w < words && (open[w] & covering[w]) == 0) {
            ++w;
        }
        if (w == words) {
            return false;
        }
    }
    return true;
}

} // namespace hex::levels
