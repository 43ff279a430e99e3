#pragma once

#include "ads/WeightedPick.h"

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

namespace hex::promo {

// Candidates added in list order with their priorities, drawn by the ads' weighted pick:
// each wins with the chance priority / total; a negative priority counts as 0.
template <class T> class WeightedPick {
public:
    void Add(int priority, T candidate) {
        total += priority > 0 ? priority : 0;
        priorities.push_back(priority);
        candidates.push_back(std::move(candidate));
    }

    // None when nothing was added or every priority is 0.
    std::optional<T> Draw() const {
        std::optional<std::size_t> picked = ads::WeightedPick(priorities);
        if (!picked)
            return std::nullopt;
        return candidates[*picked];
    }

    std::int64_t Total() const { return total; }

private:
    std::int64_t total = 0;
    std::vector<int> priorities;
    std::vector<T> candidates;
};

} // namespace hex::promo
