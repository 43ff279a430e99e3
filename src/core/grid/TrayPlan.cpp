/*
 * Lays pieces out in the tray from their sizes alone. PlanTray adds up the widths and picks
 * PlanOneRow or PlanPairs; both return piece indexes with positions, x growing to the right and y
 * falling further below zero for lower places. TrayFits runs the same plan and judges its used
 * width, so its answer matches the layout.
 */
#include "core/grid/TrayPlan.h"

#include <algorithm>
#include <cassert>

namespace hex::grid {

namespace {

// The y of a piece standing alone, centred in the tray's height.
float SingleY(int height) {
    // The halving is done in integers, before the cast: a height of 101 leaves 199, and 99 is
    // used.
    return -static_cast<float>((kTrayHeight - height) / 2) - 0.55f * height + 8;
}

TrayPlan PlanOneRow(std::span<const PieceSize> pieces, int totalWidth) {
    TrayPlan plan;
    plan.usedWidth = totalWidth;
    // The free width goes between the pieces, none at the edges, so one piece would divide by
    // zero. Widths 130, 90 and 50 leave 430, a gap of 215 and left edges at 0, 345 and 650.
    plan.gap = (kTrayWidth - totalWidth) / (static_cast<int>(pieces.size()) - 1);
    int before = 0;
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        const PieceSize size = pieces[i];
        const float x =
            static_cast<float>(static_cast<int>(i) * plan.gap + before) + 0.55f * size.width;
        plan.spots.push_back({static_cast<int>(i), x, SingleY(size.height)});
        before += size.width;
    }
    return plan;
}

// Greedy in index order: each piece still free becomes an upper and takes the free partner closest
// in width, no wider than itself, if both heights fit the tray together. The order of the input
// can therefore change the pairs.
TrayPlan PlanPairs(std::span<const PieceSize> pieces) {
    TrayPlan plan;
    plan.oneRow = false;
    const int count = static_cast<int>(pieces.size());
    std::vector<bool> paired(pieces.size(), false);
    for (int p = 0; p < count; ++p) {
        if (paired[p]) {
            continue;
        }
        int best = -1;
        // Starts at 0, not p + 1, so a narrow piece that found no partner earlier can still go
        // under a wider one.
        for (int q = 0; q < count; ++q) {
            if (q == p || paired[q] || pieces[p].height + pieces[q].height > kTrayHeight ||
                pieces[q].width > pieces[p].width) {
                continue;
            }
            // The strict comparison keeps the lowest index among partners of equal width.
            if (best < 0 ||
                pieces[p].width - pieces[q].width < pieces[p].width - pieces[best].width) {
                best = q;
            }
        }
        if (best >= 0) {
            paired[p] = paired[best] = true;
            plan.pairs.push_back({p, best});
        }
    }
    // Singles are known only once all pairs are made, since a later piece may still take an
    // earlier one.
    for (int p = 0; p < count; ++p) {
        if (!paired[p]) {
            plan.singles.push_back(p);
        }
    }
    int upperWidth = 0;
    for (const TrayPair pair : plan.pairs) {
        upperWidth += pieces[pair.upper].width;
    }
    int singleWidth = 0;
    for (const int s : plan.singles) {
        singleWidth += pieces[s].width;
    }
    plan.usedWidth = upperWidth + singleWidth;
    const int columns = static_cast<int>(plan.pairs.size() + plan.singles.size());
    // Here the edges get a gap too: 500 used by three columns leaves 200 / 4 = 50. A plan that is
    // too wide gets no gap and runs past the tray.
    plan.gap = plan.usedWidth > kTrayWidth ? 0 : (kTrayWidth - plan.usedWidth) / (columns + 1);

    std::vector<TraySpot> lowers;
    int before = 0;
    for (std::size_t f = 0; f < plan.pairs.size(); ++f) {
        const PieceSize upper = pieces[plan.pairs[f].upper];
        const PieceSize lower = pieces[plan.pairs[f].lower];
        const float base = static_cast<float>(plan.gap * (static_cast<int>(f) + 1) + before);
        // Heights 130 and 80 leave 70, so the lower piece starts at 200 and ends at 280. A pair
        // above 280 gets no spread.
        plan.lastSlack = std::max(0, kPairSpreadHeight - upper.height - lower.height);
        plan.spots.push_back(
            {plan.pairs[f].upper, base + 0.55f * upper.width, -0.55f * upper.height + 8});
        lowers.push_back(
            {plan.pairs[f].lower, base + 0.55f * lower.width,
             -static_cast<float>(upper.height + plan.lastSlack) - 0.55f * lower.height + 8});
        before += upper.width;
    }
    // Lowers were held back so that `spots` lists the uppers first.
    plan.spots.insert(plan.spots.end(), lowers.begin(), lowers.end());
    int singlesBefore = 0;
    const int pairCount = static_cast<int>(plan.pairs.size());
    for (std::size_t s = 0; s < plan.singles.size(); ++s) {
        const PieceSize size = pieces[plan.singles[s]];
        const int left =
            upperWidth + singlesBefore + plan.gap * (static_cast<int>(s) + pairCount + 1);
        plan.spots.push_back(
            {plan.singles[s], static_cast<float>(left) + 0.55f * size.width, SingleY(size.height)});
        singlesBefore += size.width;
    }
    return plan;
}

} // namespace

TrayPlan PlanTray(std::span<const PieceSize> pieces) {
    assert(pieces.size() >= 2);
    int totalWidth = 0;
    for (const PieceSize size : pieces) {
        totalWidth += size.width;
    }
    return totalWidth <= kTrayWidth ? PlanOneRow(pieces, totalWidth) : PlanPairs(pieces);
}

bool TrayFits(std::span<const PieceSize> pieces) {
    if (pieces.size() < 2) {
        return false;
    }
    // PlanPairs limits the height of pairs but not of singles, so each piece is checked here.
    for (const PieceSize size : pieces) {
        if (size.height > kTrayHeight) {
            return false;
        }
    }
    return PlanTray(pieces).usedWidth <= kTrayWidth;
}

} // namespace hex::grid
