#pragma once

#include "platform/engine/services/Random.h"
#include "platform/engine/Engine.h"
#include "rewards/Utils.h"

#include <climits>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

namespace hex::promo {

// A draw by priority among candidates added in list order: each wins with the chance
// priority / total. A negative priority counts as 0 (never wins), and the total is summed in
// 64 bits, so huge priorities cannot wrap.
template <class T> class WeightedPick {
public:
    void Add(int priority, T candidate) {
        total += priority > 0 ? priority : 0;
        pairs.emplace_back(total, std::move(candidate));
    }

    // None when nothing was added or every priority is 0.
    std::optional<T> Draw() const {
        if (pairs.empty())
            return std::nullopt;
        std::int64_t r = total <= INT_MAX ? rewards::Utils::GetRandomInt(static_cast<int>(total))
                                          : static_cast<std::int64_t>(
                                                engine::Engine::Current().GetRandom().Below(
                                                    static_cast<std::uint64_t>(total)));
        for (const auto& [runningTotal, candidate] : pairs) {
            if (runningTotal > r)
                return candidate;
        }
        return std::nullopt;
    }

    std::int64_t Total() const { return total; }

private:
    std::int64_t total = 0;
    std::vector<std::pair<std::int64_t, T>> pairs;
};

} // namespace hex::promo
