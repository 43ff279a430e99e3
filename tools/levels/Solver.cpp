/*
 * Counts the ways a puzzle's pieces can tile its cells. A level becomes a mask of playable cells
 * plus one mask per piece, each piece is expanded into all its placements, and these are fed to a
 * CoverSearch whose statistics fill the report. Difficulty comes from the same search, as the
 * nodes it visited.
 */
#include "levels/Solver.h"

#include "levels/CoverSearch.h"

#include <algorithm>
#include <bit>

namespace hex::levels {

using grid::Axial;
using grid::Cell;

Puzzle Puzzle::Of(const Level& level, bool rotations) {
    Puzzle puzzle;
    puzzle.cells = level.PlayableMask();
    puzzle.rotations = rotations;
    // As the game does: one piece per id that occurs, whatever the ids are.
    for (const int id : level.PieceIds()) {
        // Pieces are indexed by position in this list, not by id, and so are the tilings of Solve.
        puzzle.pieces.push_back(level.PieceMask(id));
    }
    return puzzle;
}

std::vector<CellMask> Placements(CellMask piece, CellMask cells, bool rotations) {
    if (piece == 0) {
        return {};
    }
    std::vector<Axial> base;
    for (const Cell cell : CellsOf(piece)) {
        base.push_back(grid::ToAxial(cell));
    }
    std::vector<Shape> orientations;
    for (int turn = 0; turn < (rotations ? 6 : 1); ++turn) {
        Shape turned;
        for (const Axial a : base) {
            turned.push_back(grid::Rotate(a, turn));
        }
        // Sorting and moving the first cell to the origin makes equal shapes compare equal. A
        // straight bar of three keeps 3 orientations, not 6; a duplicate would list the same
        // placement twice.
        std::sort(turned.begin(), turned.end());
        const Axial origin = turned.front();
        for (Axial& a : turned) {
            a = a - origin;
        }
        if (std::find(orientations.begin(), orientations.end(), turned) == orientations.end()) {
            orientations.push_back(std::move(turned));
        }
    }
    std::vector<CellMask> result;
    // Each playable cell in turn holds the shape's first cell, so no mask comes up twice.
    for (CellMask anchors = cells; anchors != 0; anchors &= anchors - 1) {
        const Axial at = grid::ToAxial(grid::CellAt(std::countr_zero(anchors)));
        for (const Shape& shape : orientations) {
            CellMask mask = 0;
            for (const Axial offset : shape) {
                const CellMask bit = MaskOf(grid::ToCell(at + offset));
                if ((bit & cells) == 0) {
                    mask = 0;
                    break;
                }
                mask |= bit;
            }
            if (mask != 0) {
                result.push_back(mask);
            }
        }
    }
    return result;
}

SolveReport Solve(const Puzzle& puzzle, std::uint64_t limit, std::size_t keep) {
    SolveReport report;
    const int pieceCount = static_cast<int>(puzzle.pieces.size());
    int total = 0;
    for (const CellMask piece : puzzle.pieces) {
        total += std::popcount(piece);
    }
    // Pieces that don't add up to the board can't tile it: 12 piece cells never fill 13.
    if (total != std::popcount(puzzle.cells) || pieceCount == 0) {
        return report;
    }
    CoverSearch search(puzzle.cells, pieceCount);
    for (int p = 0; p < pieceCount; ++p) {
        for (const CellMask mask : Placements(puzzle.pieces[p], puzzle.cells, puzzle.rotations)) {
            search.AddPlacement(p, mask);
        }
    }
    const CoverSearch::Stats stats = search.Search(limit, [&](std::span<const int> chosen) {
        // Solutions past `keep` are still counted in the stats, just not stored.
        if (report.tilings.size() >= keep) {
            return;
        }
        Tiling tiling(pieceCount, 0);
        for (const int o : chosen) {
            tiling[search.PieceOf(o)] = search.CellMaskOf(o);
        }
        report.tilings.push_back(std::move(tiling));
    });
    report.count = stats.solutions;
    report.complete = stats.complete;
    report.nodes = stats.nodes;
    return report;
}

std::uint64_t Difficulty(const Puzzle& puzzle) {
    return Solve(puzzle, kDifficultyLimit).nodes;
}

} // namespace hex::levels
