/*
 * Holds an exact cover problem as circular linked lists in parallel int vectors, where one index
 * means the same node in each vector. ReferenceOf turns a puzzle into items and options, AddOption
 * links each option in, and CountAll resets the counters and runs the recursive Search. Search
 * undoes each change it makes to the links, so CountAll can run again, also after more options are
 * added.
 */
#include "ReferenceDlx.h"

#include <array>
#include <bit>

namespace hex::levels::test {

// Node 0 is the root, 1..n the item headers, then the option nodes.
ReferenceDlx::ReferenceDlx(std::vector<std::string> itemNames) : names(std::move(itemNames)) {
    const int n = static_cast<int>(names.size());
    for (int i = 0; i <= n; ++i) {
        // The headers form a ring through the root: for two items left is 2, 0, 1 and right is 1,
        // 2, 0. Vertically each header starts as a ring of its own.
        left.push_back(i == 0 ? n : i - 1);
        right.push_back(i == n ? 0 : i + 1);
        up.push_back(i);
        down.push_back(i);
        column.push_back(i);
        size.push_back(0);
    }
}

void ReferenceDlx::AddOption(const std::vector<int>& items) {
    options.push_back(items);
    const int first = static_cast<int>(left.size());
    for (std::size_t k = 0; k < items.size(); ++k) {
        const int c = items[k] + 1;
        const int node = static_cast<int>(left.size());
        left.push_back(k == 0 ? node : node - 1);
        right.push_back(first);
        right[left[node]] = node;
        left[first] = node;
        // The new node goes in at the bottom of its column. up[c] must name the old bottom node
        // until both links to it are made, so it is overwritten last.
        up.push_back(up[c]);
        down.push_back(c);
        down[up[c]] = node;
        up[c] = node;
        column.push_back(c);
        ++size[c];
    }
}

// Takes the item out of the header ring and its options out of the other columns. The nodes in
// column c stay linked, and removed nodes keep their own links, which is how Uncover finds its way
// back.
void ReferenceDlx::Cover(int c) {
    right[left[c]] = right[c];
    left[right[c]] = left[c];
    for (int i = down[c]; i != c; i = down[i]) {
        for (int j = right[i]; j != i; j = right[j]) {
            up[down[j]] = up[j];
            down[up[j]] = down[j];
            --size[column[j]];
        }
    }
}

// Undoes Cover in exactly the reverse order, so calls must nest: the item covered last is
// uncovered first.
void ReferenceDlx::Uncover(int c) {
    for (int i = up[c]; i != c; i = up[i]) {
        for (int j = left[i]; j != i; j = left[j]) {
            ++size[column[j]];
            up[down[j]] = j;
            down[up[j]] = j;
        }
    }
    right[left[c]] = c;
    left[right[c]] = c;
}

void ReferenceDlx::Search() {
    if (right[0] == 0) {
        ++solutions;
        return;
    }
    int best = right[0];
    for (int c = right[best]; c != 0; c = right[c]) {
        if (size[c] < size[best]) {
            best = c;
        }
    }
    if (size[best] == 0) {
        return;
    }
    Cover(best);
    for (int r = down[best]; r != best; r = down[r]) {
        ++nodes;
        for (int j = right[r]; j != r; j = right[j]) {
            Cover(column[j]);
        }
        Search();
        for (int j = left[r]; j != r; j = left[j]) {
            Uncover(column[j]);
        }
    }
    Uncover(best);
}

std::uint64_t ReferenceDlx::CountAll() {
    solutions = 0;
    nodes = 0;
    Search();
    return solutions;
}

std::string ReferenceDlx::Dlx1Input() const {
    std::string text;
    for (std::size_t i = 0; i < names.size(); ++i) {
        text += (i ? " " : "") + names[i];
    }
    text += '\n';
    for (const std::vector<int>& option : options) {
        for (std::size_t k = 0; k < option.size(); ++k) {
            text += (k ? " " : "") + names[option[k]];
        }
        text += '\n';
    }
    return text;
}

ReferenceDlx ReferenceOf(const Puzzle& puzzle) {
    std::vector<std::string> names;
    std::array<int, grid::kCellCount> item{};
    for (CellMask m = puzzle.cells; m; m &= m - 1) {
        const int index = std::countr_zero(m);
        const grid::Cell cell = grid::CellAt(index);
        item[index] = static_cast<int>(names.size());
        names.push_back("c" + std::to_string(cell.column) + std::to_string(cell.row));
    }
    const int cellItems = static_cast<int>(names.size());
    for (std::size_t p = 0; p < puzzle.pieces.size(); ++p) {
        names.push_back("p" + std::to_string(p + 1));
    }
    ReferenceDlx dlx(std::move(names));
    for (std::size_t p = 0; p < puzzle.pieces.size(); ++p) {
        for (const CellMask mask : Placements(puzzle.pieces[p], puzzle.cells, puzzle.rotations)) {
            std::vector<int> items;
            for (CellMask m = mask; m; m &= m - 1) {
                items.push_back(item[std::countr_zero(m)]);
            }
            // The piece's own item makes a cover use each piece exactly once, even when two pieces
            // have the same shape.
            items.push_back(cellItems + static_cast<int>(p));
            dlx.AddOption(items);
        }
    }
    return dlx;
}

} // namespace hex::levels::test
