#pragma once

#include "levels/Solver.h"

#include <cstdint>
#include <string>
#include <vector>

namespace hex::levels::test {

// The textbook dancing-links counter (Algorithm X: branch on the item with the fewest options,
// cover and uncover by relinking), written plainly as the yardstick the project's counters
// are measured against. Items are named so an instance can also be written in the input
// format of Knuth's DLX1: the item names on one line, then one option per line.
class ReferenceDlx {
public:
    explicit ReferenceDlx(std::vector<std::string> itemNames);

    void AddOption(const std::vector<int>& items);
    std::uint64_t CountAll();
    std::uint64_t Nodes() const { return nodes; } // options tried by the last CountAll
    std::string Dlx1Input() const;

private:
    void Cover(int item);
    void Uncover(int item);
    void Search();

    std::vector<std::string> names;
    std::vector<std::vector<int>> options;
    std::vector<int> left, right, up, down, column, size;
    std::uint64_t solutions = 0;
    std::uint64_t nodes = 0;
};

// The puzzle as the solver sees it: an item per cell (in mask order), then one per piece; an
// option per placement, in piece order.
ReferenceDlx ReferenceOf(const Puzzle& puzzle);

} // namespace hex::levels::test
