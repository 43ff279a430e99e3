/*
 * Enumerates exact covers by backtracking over linked lists held in index arrays. Options are
 * added first; each appends its nodes to the columns of its items, between two spacers. Search
 * then lets Run pick an item, cover it, try its options and recurse, undoing each step in exactly
 * the reverse order. The links are therefore restored when Search returns, even after stopping at
 * the limit.
 */
#include "levels/ExactCover.h"

#include <cassert>

namespace hex::levels {

// With 3 items, `right` starts as 1, 2, 3, 0 and `left` as 3, 0, 1, 2: a ring through the root 0.
// With no items the root points at itself, and a search finds one empty solution.
ExactCover::ExactCover(int itemCount) : itemTotal(itemCount) {
    left.resize(itemCount + 1);
    right.resize(itemCount + 1);
    length.assign(itemCount + 1, 0);
    for (int i = 0; i <= itemCount; ++i) {
        left[i] = i == 0 ? itemCount : i - 1;
        right[i] = i == itemCount ? 0 : i + 1;
    }
    // Nodes 1..itemCount head the item lists; a spacer follows them.
    top.assign(itemCount + 2, 0);
    up.resize(itemCount + 2);
    down.resize(itemCount + 2);
    optionOf.assign(itemCount + 2, -1);
    for (int i = 0; i <= itemCount; ++i) {
        // An empty column is a header linked to itself, so appending needs no special case.
        up[i] = down[i] = i;
    }
    lastSpacer = itemCount + 1;
    up[lastSpacer] = down[lastSpacer] = lastSpacer;
}

// For 3 items, the headers are 0 to 3 and the first spacer is 4. Adding {0, 2} makes nodes 5 and 6
// for items 1 and 3 and spacer 7, with down[4] = 6 and up[7] = 5.
void ExactCover::AddOption(std::span<const int> items) {
    assert(!items.empty());
    const int first = static_cast<int>(top.size());
    for (const int item0 : items) {
        const int item = item0 + 1;
        assert(item >= 1 && item <= itemTotal);
        const int node = static_cast<int>(top.size());
        top.push_back(item);
        optionOf.push_back(optionCount);
        up.push_back(up[item]);
        down.push_back(item);
        // Must come before up[item] changes, as it still needs the old last node.
        down[up[item]] = node;
        up[item] = node;
        ++length[item];
    }
    const int last = static_cast<int>(top.size()) - 1;
    down[lastSpacer] = last;
    const int spacer = static_cast<int>(top.size());
    top.push_back(-(optionCount + 1));
    optionOf.push_back(-1);
    up.push_back(first);
    down.push_back(spacer);
    lastSpacer = spacer;
    ++optionCount;
}

// Unlinks the other nodes of this option from their columns, going right and wrapping at the
// spacer. They keep their own links, which Unhide uses to put them back.
void ExactCover::Hide(int node) {
    for (int q = node + 1; q != node;) {
        const int item = top[q];
        if (item <= 0) {
            q = up[q];
        } else {
            down[up[q]] = down[q];
            up[down[q]] = up[q];
            --length[item];
            ++q;
        }
    }
}

void ExactCover::Unhide(int node) {
    for (int q = node - 1; q != node;) {
        const int item = top[q];
        if (item <= 0) {
            q = down[q];
        } else {
            down[up[q]] = q;
            up[down[q]] = q;
            ++length[item];
            --q;
        }
    }
}

// The item's own column stays linked, so Run can still walk its options.
void ExactCover::Cover(int item) {
    for (int p = down[item]; p != item; p = down[p]) {
        Hide(p);
    }
    right[left[item]] = right[item];
    left[right[item]] = left[item];
}

void ExactCover::Uncover(int item) {
    right[left[item]] = item;
    left[right[item]] = item;
    for (int p = up[item]; p != item; p = up[p]) {
        Unhide(p);
    }
}

ExactCover::Stats ExactCover::Search(std::uint64_t limit, const OnSolution& onSolution) {
    Stats stats;
    // An option covers at least one item, so the depth never exceeds the item count.
    chosen.assign(itemTotal + 1, 0);
    stopAt = limit;
    Run(0, stats, onSolution);
    return stats;
}

bool ExactCover::Run(int depth, Stats& stats, const OnSolution& onSolution) {
    if (right[0] == 0) {
        ++stats.solutions;
        chosenOptions.clear();
        for (int d = 0; d < depth; ++d) {
            chosenOptions.push_back(optionOf[chosen[d]]);
        }
        if (onSolution) {
            // The list is reused for the next solution, so a callback that needs it later must
            // copy it.
            onSolution(chosenOptions);
        }
        // Reaching the limit counts as incomplete even if no solution remains: exactly 2 solutions
        // with a limit of 2 report false.
        if (stats.solutions >= stopAt) {
            stats.complete = false;
            return true;
        }
        return false;
    }
    int best = right[0];
    for (int i = right[best]; i != 0 && length[best] > 0; i = right[i]) {
        if (length[i] < length[best]) {
            best = i;
        }
    }
    // Nothing has been covered at this depth yet, so there is nothing to undo.
    if (length[best] == 0) {
        return false;
    }
    Cover(best);
    bool stop = false;
    for (int x = down[best]; x != best && !stop; x = down[x]) {
        ++stats.nodes;
        chosen[depth] = x;
        for (int p = x + 1; p != x;) {
            const int item = top[p];
            if (item <= 0) {
                p = up[p];
            } else {
                Cover(item);
                ++p;
            }
        }
        stop = Run(depth + 1, stats, onSolution);
        // Goes left where the covering went right; another order would restore wrong links and
        // lengths. It runs before `stop` is tested.
        for (int p = x - 1; p != x;) {
            const int item = top[p];
            if (item <= 0) {
                p = down[p];
            } else {
                Uncover(item);
                --p;
            }
        }
    }
    Uncover(best);
    return stop;
}

} // namespace hex::levels
