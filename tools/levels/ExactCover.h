#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <vector>

namespace hex::levels {

// Dancing links over primary items (Knuth's Algorithm X with the links of DLX1): every item
// must be covered by exactly one chosen option. The item with the fewest live options is
// branched on first.
class ExactCover {
public:
    explicit ExactCover(int itemCount);

    // Items are 0-based; an option lists distinct items.
    void AddOption(std::span<const int> items);

    struct Stats {
        std::uint64_t solutions = 0;
        std::uint64_t nodes = 0; // options tried
        bool complete = true;    // false when the search stopped at the limit
    };

    // Counts solutions up to `limit`; `onSolution` receives the chosen option indexes.
    using OnSolution = std::function<void(std::span<const int> options)>;
    Stats Search(std::uint64_t limit, const OnSolution& onSolution = {});

private:
    bool Run(int depth, Stats& stats, const OnSolution& onSolution);
    void Cover(int item);
    void Uncover(int item);
    void Hide(int node);
    void Unhide(int node);

    int itemTotal;
    std::vector<int> left, right; // item list, 0 is the root
    std::vector<int> length;      // live options per item
    std::vector<int> top, up, down, optionOf;
    int lastSpacer;
    int optionCount = 0;
    std::vector<int> chosen;
    std::vector<int> chosenOptions;
    std::uint64_t stopAt = 0;
};

} // namespace hex::levels
