#include "levels/LevelMaker.h"

#include "core/grid/PieceSize.h"
#include "levels/Random.h"
#include "levels/Rules.h"
#include "levels/Solver.h"
#include "levels/TileCount.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <optional>
#include <vector>

namespace hex::levels {

using grid::Cell;

namespace {

constexpr int kMinPieceSize = 3;

// Counting many solutions is slow and says little; past this many, fewer placements (how many
// ways the pieces fit at all) guide the plain climb instead.
constexpr std::uint64_t kCountCap = 48;
constexpr std::uint64_t kCountAll = 10'000'000;

struct Limits {
    int maxSize = 6;
    int maxColumns = 3;
    int maxRows = 3;
};

Limits LimitsFor(int pieces) {
    if (pieces <= 4) {
        return {7, 4, 4};
    }
    if (pieces <= 6) {
        return {6, 3, 4};
    }
    if (pieces <= 9) {
        return {6, 3, 3};
    }
    return {5, 3, 3};
}

// The cells of one level in the making; ids are positions in `pieces` plus 1.
struct Draft {
    CellMask locks = 0;
    std::vector<CellMask> pieces;

    CellMask Playable() const {
        CellMask all = 0;
        for (const CellMask piece : pieces) {
            all |= piece;
        }
        return all;
    }
    CellMask Board() const { return Playable() | locks; }

    Level ToLevel() const {
        Level level;
        for (const Cell cell : CellsOf(locks)) {
            level.values[grid::CellIndex(cell)] = kLock;
        }
        for (std::size_t p = 0; p < pieces.size(); ++p) {
            for (const Cell cell : CellsOf(pieces[p])) {
                level.values[grid::CellIndex(cell)] = static_cast<int>(p) + 1;
            }
        }
        return level;
    }
};

Cell Mirror(Cell cell) {
    return {grid::kColumns + 1 - cell.column, cell.row};
}

bool WithinBox(CellMask mask, const Limits& limits) {
    int minColumn = 99, maxColumn = -99, minRow = 99, maxRow = -99;
    for (const Cell cell : CellsOf(mask)) {
        minColumn = std::min(minColumn, cell.column);
        maxColumn = std::max(maxColumn, cell.column);
        minRow = std::min(minRow, cell.row);
        maxRow = std::max(maxRow, cell.row);
    }
    return maxColumn - minColumn < limits.maxColumns && maxRow - minRow < limits.maxRows;
}

int CountIn(CellMask mask) {
    return std::popcount(mask);
}

// A cell of `mask` picked with weights; returns 0 for an empty choice.
template <typename Weight> CellMask PickWeighted(Random& random, CellMask mask, Weight weight) {
    std::vector<std::pair<CellMask, int>> choices;
    int total = 0;
    for (CellMask m = mask; m; m &= m - 1) {
        const CellMask bit = m & (~m + 1);
        const int w = weight(bit);
        if (w > 0) {
            choices.emplace_back(bit, w);
            total += w;
        }
    }
    if (total == 0) {
        return 0;
    }
    int pick = random.Below(total);
    for (const auto& [bit, w] : choices) {
        if (pick < w) {
            return bit;
        }
        pick -= w;
    }
    return 0;
}

CellMask PickAny(Random& random, CellMask mask) {
    return PickWeighted(random, mask, [](CellMask) { return 1; });
}

// Moves the board to the middle of the grid. Only by an even number of columns, which keeps
// every piece's stagger and so its size in the tray; the same board placed elsewhere thereby
// gives the same line.
Level Centred(const Level& level) {
    int minColumn = 99, maxColumn = -99, minY = 99, maxY = -99;
    for (const Cell cell : CellsOf(level.BoardMask())) {
        const int y = 2 * cell.row - (cell.column & 1);
        minColumn = std::min(minColumn, cell.column);
        maxColumn = std::max(maxColumn, cell.column);
        minY = std::min(minY, y);
        maxY = std::max(maxY, y);
    }
    // Columns 1..9 centre on 5; doubled rows of the grid run 1..12, centre 6.5.
    const int shiftColumns =
        2 * static_cast<int>(std::lround((10.0 - minColumn - maxColumn) / 4.0));
    const int shiftRows = static_cast<int>(std::lround((13.0 - minY - maxY) / 4.0));
    for (const int columns : {shiftColumns, 0}) {
        Level moved;
        bool fits = true;
        for (int i = 0; i < grid::kCellCount && fits; ++i) {
            if (level.values[i] < 0) {
                continue;
            }
            const Cell from = grid::CellAt(i);
            const Cell to{from.column + columns, from.row + shiftRows};
            fits = grid::OnBoard(to);
            if (fits) {
                moved.values[grid::CellIndex(to)] = level.values[i];
            }
        }
        if (fits) {
            return moved;
        }
    }
    return level;
}

class Maker {
public:
    Maker(const MakeRules& makeRules, std::uint64_t seed)
        : rules(makeRules), limits(LimitsFor(makeRules.pieces)), random(seed) {}

    MadeLevel Make();

private:
    MadeLevel Finish(const std::optional<Draft>& best, std::uint64_t bestCount);
    std::optional<Draft> Carve(std::uint64_t* count);
    std::optional<Draft> NewDraft();
    CellMask GrowBoard(int cellCount, bool mirror);
    std::optional<std::vector<CellMask>> Peel(CellMask region, int count, std::vector<Shape> avoid);
    bool PeelRest(CellMask rest, std::vector<int>& sizes, std::vector<Shape>& avoid,
                  std::vector<CellMask>& pieces, int& budget);
    Limits BoxFor();
    std::vector<CellMask> PiecesFrom(const Limits& box, CellMask seed, int size, CellMask region,
                                     const std::vector<Shape>& avoid, std::size_t most);
    std::vector<int> SplitSizes(int total, int count);
    bool Settle(Draft& draft);
    std::optional<Draft> Propose(const Draft& draft, const Tiling& other);
    struct Score {
        std::uint64_t count = 0; // solutions, up to the limit asked
        std::size_t placements = 0;
    };
    Score Evaluate(const Draft& draft, std::uint64_t limit, std::vector<Tiling>* keep);
    Puzzle PuzzleOf(const Draft& draft) const;

    const MakeRules& rules;
    Limits limits;
    Random random;
};

CellMask Maker::GrowBoard(int cellCount, bool mirror) {
    const Cell start =
        mirror ? Cell{5, random.Between(2, 5)} : Cell{random.Between(3, 7), random.Between(2, 5)};
    CellMask board = MaskOf(start);
    while (CountIn(board) < cellCount) {
        CellMask frontier = NeighbourMask(board);
        const CellMask bit = PickWeighted(random, frontier, [&](CellMask b) {
            const int touching = CountIn(NeighbourMask(b) & board);
            return touching * touching;
        });
        if (bit == 0) {
            break;
        }
        board |= bit;
        if (mirror) {
            board |= MaskOf(Mirror(CellsOf(bit).front()));
        }
    }
    return board;
}

std::vector<int> Maker::SplitSizes(int total, int count) {
    std::vector<int> sizes(count, kMinPieceSize);
    int left = total - count * kMinPieceSize;
    // Turned pieces have few small shapes (three of 3 cells, ten of 4), so with rotations the
    // smallest sizes are grown first.
    if (rules.rotations) {
        for (int p = 2; p < count && left > 0; ++p) {
            ++sizes[p];
            --left;
        }
    }
    while (left > 0) {
        const int p = random.Below(count);
        if (sizes[p] < limits.maxSize) {
            ++sizes[p];
            --left;
        }
    }
    for (int i = count - 1; i > 0; --i) {
        std::swap(sizes[i], sizes[random.Below(i + 1)]);
    }
    return sizes;
}

// Connected pieces of `size` cells from `seed` inside `region` that fit `box`, leave the rest of
// the region connected and repeat no shape of `avoid`: at most `most`, in random order.
std::vector<CellMask> Maker::PiecesFrom(const Limits& box, CellMask seed, int size, CellMask region,
                                        const std::vector<Shape>& avoid, std::size_t most) {
    std::vector<CellMask> layer{seed};
    std::vector<CellMask> grown;
    for (int k = 1; k < size && !layer.empty(); ++k) {
        grown.clear();
        for (const CellMask set : layer) {
            for (CellMask m = NeighbourMask(set) & region; m; m &= m - 1) {
                const CellMask next = set | (m & (~m + 1));
                if (WithinBox(next, box)) {
                    grown.push_back(next);
                }
            }
        }
        std::sort(grown.begin(), grown.end());
        grown.erase(std::unique(grown.begin(), grown.end()), grown.end());
        layer.swap(grown);
        // Keep the search small on big boards: a random sample still covers many shapes.
        constexpr std::size_t kKeep = 400;
        if (layer.size() > kKeep) {
            for (std::size_t i = 0; i < kKeep; ++i) {
                std::swap(layer[i], layer[i + random.Below(static_cast<int>(layer.size() - i))]);
            }
            layer.resize(kKeep);
            std::sort(layer.begin(), layer.end());
        }
    }
    std::vector<CellMask> found;
    for (std::size_t i = 0; i < layer.size() && found.size() < most; ++i) {
        std::swap(layer[i], layer[i + random.Below(static_cast<int>(layer.size() - i))]);
        const CellMask piece = layer[i];
        const CellMask rest = region & ~piece;
        if ((rest == 0 || IsConnected(rest)) &&
            std::find(avoid.begin(), avoid.end(), ShapeOf(piece, rules.rotations)) == avoid.end()) {
            found.push_back(piece);
        }
    }
    return found;
}

// A box for one piece: with many pieces the tray needs narrow ones to stack in pairs.
Limits Maker::BoxFor() {
    Limits box = limits;
    if (rules.pieces >= 9) {
        const int pick = random.Below(10);
        box.maxColumns = pick < 4 ? 3 : 2;
        box.maxRows = pick < 4 ? 2 : (pick < 8 ? 3 : 3);
        if (pick >= 8) {
            box.maxColumns = 3;
        }
    }
    return box;
}

// Cuts pieces off the region one by one, each from the loosest corner that is left, always
// keeping the rest connected; the last piece is what remains. No piece repeats a shape of
// `avoid` or of another new piece. A cut that leads nowhere is undone and another tried.
std::optional<std::vector<CellMask>> Maker::Peel(CellMask region, int count,
                                                 std::vector<Shape> avoid) {
    const int total = CountIn(region);
    if (total < count * kMinPieceSize || total > count * limits.maxSize) {
        return std::nullopt;
    }
    std::vector<int> sizes = SplitSizes(total, count);
    std::vector<CellMask> pieces;
    int budget = 12 * count;
    if (!PeelRest(region, sizes, avoid, pieces, budget)) {
        return std::nullopt;
    }
    return pieces;
}

bool Maker::PeelRest(CellMask rest, std::vector<int>& sizes, std::vector<Shape>& avoid,
                     std::vector<CellMask>& pieces, int& budget) {
    if (sizes.size() == 1) {
        if (!WithinBox(rest, limits) ||
            std::find(avoid.begin(), avoid.end(), ShapeOf(rest, rules.rotations)) != avoid.end()) {
            return false;
        }
        pieces.push_back(rest);
        return true;
    }
    if (--budget < 0) {
        return false;
    }
    int fewest = 7;
    for (CellMask m = rest; m; m &= m - 1) {
        fewest = std::min(fewest, CountIn(NeighbourMask(m & (~m + 1)) & rest));
    }
    const CellMask seed = PickWeighted(random, rest, [&](CellMask b) {
        return CountIn(NeighbourMask(b) & rest) == fewest && IsConnected(rest & ~b) ? 1 : 0;
    });
    if (seed == 0) {
        return false;
    }
    // Each size still to cut, in random order, and a few pieces of each.
    std::vector<int> order = sizes;
    std::sort(order.begin(), order.end());
    order.erase(std::unique(order.begin(), order.end()), order.end());
    for (int i = static_cast<int>(order.size()) - 1; i > 0; --i) {
        std::swap(order[i], order[random.Below(i + 1)]);
    }
    constexpr std::size_t kTries = 3;
    for (const int size : order) {
        std::vector<CellMask> cuts = PiecesFrom(BoxFor(), seed, size, rest, avoid, kTries);
        if (cuts.empty()) {
            cuts = PiecesFrom(limits, seed, size, rest, avoid, kTries);
        }
        for (const CellMask piece : cuts) {
            const auto at = std::find(sizes.begin(), sizes.end(), size);
            sizes.erase(at);
            avoid.push_back(ShapeOf(piece, rules.rotations));
            pieces.push_back(piece);
            if (PeelRest(rest & ~piece, sizes, avoid, pieces, budget)) {
                return true;
            }
            pieces.pop_back();
            avoid.pop_back();
            sizes.push_back(size);
            if (budget < 0) {
                return false;
            }
        }
    }
    return false;
}

// Checks the rules a draft must keep. Piece ids are free to choose, and the tray pairs pieces
// in id order, so a draft whose tray overflows is tried in other orders first.
bool Maker::Settle(Draft& draft) {
    for (const CellMask piece : draft.pieces) {
        if (CountIn(piece) < kMinPieceSize || CountIn(piece) > limits.maxSize + 1 ||
            !IsConnected(piece) || !WithinBox(piece, limits)) {
            return false;
        }
    }
    if (!IsConnected(draft.Board()) || !ShapesDistinct(draft.pieces, rules.rotations)) {
        return false;
    }
    if (PiecesFitTray(draft.pieces)) {
        return true;
    }
    std::vector<CellMask> order = draft.pieces;
    const auto width = [](CellMask piece) {
        const std::vector<Cell> cells = CellsOf(piece);
        return grid::MeasurePiece(cells).width;
    };
    std::stable_sort(order.begin(), order.end(),
                     [&](CellMask a, CellMask b) { return width(a) > width(b); });
    for (int attempt = 0; attempt < 24; ++attempt) {
        if (PiecesFitTray(order)) {
            draft.pieces = order;
            return true;
        }
        for (int i = static_cast<int>(order.size()) - 1; i > 0; --i) {
            std::swap(order[i], order[random.Below(i + 1)]);
        }
    }
    return false;
}

std::optional<Draft> Maker::NewDraft() {
    const int n = rules.pieces;
    const int playable =
        rules.cells > 0
            ? rules.cells + random.Between(0, 2)
            : n * kMinPieceSize + random.Between(n * (limits.maxSize - kMinPieceSize) / 3,
                                                 n * (limits.maxSize - kMinPieceSize) * 2 / 3);
    int locks = 0;
    if (rules.locks && rules.startLocks > 0) {
        locks = rules.startLocks + random.Between(0, 2);
    } else if (rules.locks && random.Chance(rules.lockChance)) {
        locks = random.Between(1, rules.rotations ? 4 : 3);
        if (rules.rotations && n >= 10) {
            locks += 2;
        }
    }
    const int holes = n >= 6 && random.Chance(0.3) ? random.Between(1, 2) : 0;
    const int size = std::min(grid::kCellCount, playable + locks + holes);
    const bool mirror = random.Chance(0.45);
    CellMask board = GrowBoard(size, mirror);
    const auto interior = [&](CellMask b) { return CountIn(NeighbourMask(b) & board) >= 5; };
    Draft draft;
    for (int h = 0; h < holes; ++h) {
        const CellMask bit = PickWeighted(random, board, [&](CellMask b) {
            return interior(b) && IsConnected(board & ~b) ? 1 : 0;
        });
        board &= ~bit;
        if (mirror && bit) {
            const CellMask twin = MaskOf(Mirror(CellsOf(bit).front()));
            if (IsConnected(board & ~twin)) {
                board &= ~twin;
            }
        }
    }
    for (int l = 0; l < locks; ++l) {
        const CellMask playableNow = board & ~draft.locks;
        const CellMask bit = PickWeighted(random, playableNow, [&](CellMask b) {
            return interior(b) && (NeighbourMask(b) & draft.locks) == 0 &&
                           IsConnected(playableNow & ~b)
                       ? 1
                       : 0;
        });
        draft.locks |= bit;
    }
    const CellMask region = board & ~draft.locks;
    for (int attempt = 0; attempt < 12; ++attempt) {
        std::optional<std::vector<CellMask>> pieces = Peel(region, n, {});
        if (!pieces) {
            continue;
        }
        // Ids (and so colours and tray order) should not follow the peeling order.
        for (int i = n - 1; i > 0; --i) {
            std::swap((*pieces)[i], (*pieces)[random.Below(i + 1)]);
        }
        draft.pieces = std::move(*pieces);
        if (Settle(draft)) {
            return draft;
        }
    }
    return std::nullopt;
}

Puzzle Maker::PuzzleOf(const Draft& draft) const {
    Puzzle puzzle;
    puzzle.cells = draft.Playable();
    puzzle.pieces = draft.pieces;
    puzzle.rotations = rules.rotations;
    return puzzle;
}

Maker::Score Maker::Evaluate(const Draft& draft, std::uint64_t limit, std::vector<Tiling>* keep) {
    TileCount counter(PuzzleOf(draft));
    Score score;
    score.placements = counter.PlacementCount();
    score.count = counter.Count(limit, keep ? 6 : 0, keep);
    return score;
}

// One small change where the intended tiling and `other` disagree.
std::optional<Draft> Maker::Propose(const Draft& draft, const Tiling& other) {
    const int n = static_cast<int>(draft.pieces.size());
    std::vector<int> moved;
    for (int p = 0; p < n; ++p) {
        if (draft.pieces[p] != other[p]) {
            moved.push_back(p);
        }
    }
    if (moved.empty()) {
        return std::nullopt;
    }
    Draft next = draft;
    const int p = moved[random.Below(static_cast<int>(moved.size()))];
    const auto owner = [&](CellMask bit) {
        for (int q = 0; q < n; ++q) {
            if (next.pieces[q] & bit) {
                return q;
            }
        }
        return -1;
    };
    const int kind = random.Below(10);
    if (kind < 4) {
        // Re-tile this piece with one or two neighbours.
        CellMask region = next.pieces[p];
        std::vector<int> group{p};
        const int extra = random.Chance(0.5) ? 2 : 1;
        CellMask disputed = 0;
        for (const int q : moved) {
            disputed |= next.pieces[q];
        }
        for (int e = 0; e < extra; ++e) {
            // Prefer neighbours that also move in the other solution: the two tilings differ there.
            const CellMask touching = NeighbourMask(region) & next.Playable() & ~region;
            const CellMask bit =
                PickAny(random, (touching & disputed) ? touching & disputed : touching);
            if (bit == 0) {
                break;
            }
            const int q = owner(bit);
            group.push_back(q);
            region |= next.pieces[q];
        }
        if (group.size() < 2) {
            return std::nullopt;
        }
        std::vector<Shape> avoid;
        for (int q = 0; q < n; ++q) {
            if (std::find(group.begin(), group.end(), q) == group.end()) {
                avoid.push_back(ShapeOf(next.pieces[q], rules.rotations));
            }
        }
        std::optional<std::vector<CellMask>> pieces =
            Peel(region, static_cast<int>(group.size()), std::move(avoid));
        if (!pieces) {
            return std::nullopt;
        }
        for (std::size_t g = 0; g < group.size(); ++g) {
            next.pieces[group[g]] = (*pieces)[g];
        }
    } else if (kind < 7) {
        // Hand one cell over to a neighbouring piece.
        const CellMask bit =
            PickAny(random, next.pieces[p] & NeighbourMask(next.Playable() & ~next.pieces[p]));
        if (bit == 0) {
            return std::nullopt;
        }
        const CellMask target =
            PickAny(random, NeighbourMask(bit) & next.Playable() & ~next.pieces[p]);
        const int q = owner(target);
        if (random.Chance(0.5)) {
            next.pieces[p] &= ~bit;
            next.pieces[q] |= bit;
        } else {
            next.pieces[q] &= ~target;
            next.pieces[p] |= target;
        }
    } else if (kind < 8 && rules.locks && CountIn(next.locks) < rules.maxLocks) {
        // Block a cell where the solutions disagree.
        const CellMask differ = next.pieces[p] & ~other[p];
        const CellMask bit = PickAny(random, differ ? differ : next.pieces[p]);
        next.pieces[p] &= ~bit;
        next.locks |= bit;
    } else if (kind < 9) {
        // Drop an edge cell from the board.
        const CellMask board = next.Board();
        const CellMask bit = PickWeighted(random, next.pieces[p], [&](CellMask b) {
            return CountIn(NeighbourMask(b) & board) < 6 ? 1 : 0;
        });
        if (bit == 0) {
            return std::nullopt;
        }
        next.pieces[p] &= ~bit;
    } else {
        // Grow the board by one cell of this piece.
        const CellMask bit = PickAny(random, NeighbourMask(next.pieces[p]) & ~next.Board());
        if (bit == 0) {
            return std::nullopt;
        }
        next.pieces[p] |= bit;
    }
    if (!Settle(next)) {
        return std::nullopt;
    }
    return next;
}

// The pieces of a fresh draft stay as they are and the board moves instead: a cell leaves it
// and another joins, annealed on how many ways the fixed pieces tile it. Every such board is
// a fair level (the shapes stay distinct), so far more changes count than when the pieces
// are cut anew. The draft that comes back is the one tiling of the best board, its holes
// inside the board locked where the lock rules allow.
std::optional<Draft> Maker::Carve(std::uint64_t* bestCount) {
    // Boards that start with more solutions than this are slow to count and rarely end on
    // one; a few fresh drafts are cheaper.
    constexpr std::uint64_t kCap = 50'000;
    constexpr int kLoosenSteps = 1000;
    constexpr int kCountEvery = 20;
    const std::optional<Draft> start = NewDraft();
    if (!start) {
        return std::nullopt;
    }
    const CellMask grid = ~CellMask{0} >> (64 - grid::kCellCount);
    // One cell leaves the board and one next to it joins; 0 when that splits the board.
    const auto move = [&](CellMask cells) -> CellMask {
        const CellMask out = PickAny(random, NeighbourMask(cells) & grid);
        const CellMask in = PickAny(random, cells);
        const CellMask next = (cells | out) & ~in;
        return out != 0 && in != 0 && IsConnected(next) ? next : 0;
    };
    Puzzle puzzle = PuzzleOf(*start);
    std::uint64_t count = TileCount(puzzle).Count(kCap);
    // Most drafts have too many tilings to count at every step. Fewer placements, cheap to
    // know, mostly mean fewer tilings: they lead until the count drops below the cap.
    std::size_t placements = TileCount(puzzle).PlacementCount();
    CellMask tileable = puzzle.cells;
    for (int step = 0; step < kLoosenSteps && count >= kCap; ++step) {
        Puzzle moved = puzzle;
        moved.cells = move(puzzle.cells);
        if (moved.cells == 0) {
            continue;
        }
        const std::size_t fewer = TileCount(moved).PlacementCount();
        if (fewer > placements) {
            continue;
        }
        puzzle = std::move(moved);
        placements = fewer;
        if (step % kCountEvery == kCountEvery - 1) {
            count = TileCount(puzzle).Count(kCap);
            if (count == 0) {
                // Back to the last board the pieces tile.
                puzzle.cells = tileable;
                placements = TileCount(puzzle).PlacementCount();
                count = kCap;
            } else {
                tileable = puzzle.cells;
            }
        }
    }
    if (count == 0 || count >= kCap) {
        return std::nullopt;
    }
    CellMask best = puzzle.cells;
    *bestCount = count;
    for (int step = 0; step<rules.carveSteps&& * bestCount> 1; ++step) {
        const double heat = 0.5 * (1.0 - static_cast<double>(step) / rules.carveSteps) + 0.03;
        const CellMask next = move(puzzle.cells);
        if (next == 0) {
            continue;
        }
        // Past twice the solutions a change would hardly be kept: stop counting there.
        const std::uint64_t limit = std::min(kCap, count * 2 + 2);
        Puzzle moved = puzzle;
        moved.cells = next;
        const std::uint64_t nextCount = TileCount(moved).Count(limit);
        if (nextCount == 0 || nextCount >= limit) {
            continue;
        }
        const double rise =
            std::log(static_cast<double>(nextCount)) - std::log(static_cast<double>(count));
        if (rise <= 0 || random.Chance(std::exp(-rise / heat))) {
            puzzle = std::move(moved);
            count = nextCount;
            if (count < *bestCount) {
                best = puzzle.cells;
                *bestCount = count;
            }
        }
    }
    puzzle.cells = best;
    std::vector<Tiling> tiling;
    TileCount(puzzle).Count(2, 1, &tiling);
    Draft draft;
    draft.pieces = tiling.front();
    // Holes with the board all round become lock cells, never two side by side.
    for (CellMask m = grid & ~best; m; m &= m - 1) {
        const CellMask bit = m & (~m + 1);
        if (rules.locks && CountIn(draft.locks) < rules.maxLocks &&
            CountIn(NeighbourMask(bit) & best) == 6 && (NeighbourMask(bit) & draft.locks) == 0) {
            draft.locks |= bit;
        }
    }
    if (!Settle(draft)) {
        *bestCount = 0;
        return std::nullopt;
    }
    return draft;
}

MadeLevel Maker::Make() {
    if (rules.carveSteps > 0) {
        std::optional<Draft> best;
        std::uint64_t bestCount = 0;
        for (int restart = 0; restart < rules.restarts && bestCount != 1; ++restart) {
            std::uint64_t count = 0;
            std::optional<Draft> draft = Carve(&count);
            if (draft && (!best || count < bestCount)) {
                best = std::move(draft);
                bestCount = count;
            }
        }
        return Finish(best, bestCount);
    }
    const int steps = rules.rotations ? 250 + 60 * rules.pieces : 120;
    std::optional<Draft> best;
    std::uint64_t bestCount = 0;
    for (int restart = 0; restart < rules.restarts; ++restart) {
        std::optional<Draft> draft = NewDraft();
        if (!draft) {
            continue;
        }
        std::vector<Tiling> tilings;
        Score score = Evaluate(*draft, kCountCap, &tilings);
        for (int step = 0; step < steps && score.count > 1; ++step) {
            std::vector<const Tiling*> others;
            for (const Tiling& t : tilings) {
                if (t != draft->pieces) {
                    others.push_back(&t);
                }
            }
            if (others.empty()) {
                break;
            }
            const Tiling& other = *others[random.Below(static_cast<int>(others.size()))];
            std::optional<Draft> next = Propose(*draft, other);
            if (!next) {
                continue;
            }
            std::vector<Tiling> nextTilings;
            const Score nextScore =
                Evaluate(*next, std::min(score.count + 1, kCountCap), &nextTilings);
            if (nextScore.count == 0) {
                continue;
            }
            const bool better = nextScore.count < score.count ||
                                (nextScore.count == score.count &&
                                 (nextScore.placements < score.placements || random.Chance(0.3)));
            if (better) {
                draft = std::move(next);
                score = nextScore;
                tilings = std::move(nextTilings);
            }
        }
        if (!best || score.count < bestCount) {
            best = draft;
            bestCount = score.count;
        }
        if (bestCount == 1) {
            break;
        }
    }
    return Finish(best, bestCount);
}

MadeLevel Maker::Finish(const std::optional<Draft>& best, std::uint64_t bestCount) {
    MadeLevel made;
    if (!best) {
        return made;
    }
    made.level = Centred(best->ToLevel());
    made.solutions = bestCount;
    if (bestCount >= kCountCap) {
        // Shipped with several solutions: say how many, so the fewest can be chosen.
        made.solutions = TileCount(Puzzle::Of(made.level, rules.rotations)).Count(kCountAll);
    }
    made.difficulty = Difficulty(Puzzle::Of(made.level, rules.rotations));
    return made;
}

} // namespace

MadeLevel MakeLevel(const MakeRules& rules, std::uint64_t seed) {
    Maker maker(rules, seed);
    return maker.Make();
}

} // namespace hex::levels
