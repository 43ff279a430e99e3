/*
 * Lays the weights end to end as running totals, draws a number below the last total and picks the
 * entry whose stretch holds it.
 */
#include "ads/WeightedPick.h"

#include "platform/engine/Engine.h"
#include "platform/engine/services/Log.h"
#include "platform/engine/services/Random.h"
#include "utils/Utils.h"

#include <climits>
#include <cstdint>
#include <vector>

namespace hex::ads {

namespace {

// Uniform in 0 .. total - 1 for a total above what one int draw covers.
std::int64_t WideRandom(std::int64_t total) {
    engine::Random& random = engine::Engine::Current().GetRandom();
    std::int64_t high = random.Range(0, 1 << 30);
    std::int64_t low = random.Range(0, INT_MAX);
    // low has 31 bits and high sits above them, so the parts never overlap and the joined value
    // stays non-negative.
    return ((high << 31) | low) % total;
}

} // namespace

std::optional<std::size_t> WeightedPick(std::span<const int> weights) {
    std::vector<std::int64_t> totals;
    totals.reserve(weights.size());
    std::int64_t total = 0;
    for (int weight : weights) {
        total += weight > 0 ? weight : 0;
        totals.push_back(total);
    }
    std::int64_t rnd = 0;
    if (total > INT_MAX)
        rnd = WideRandom(total);
    else if (total > 0)
        rnd = utils::Utils::GetRandomInt(static_cast<int>(total));
    std::optional<std::size_t> choice;
    // Weights 2, 0, 3 give totals 2, 2, 5: a draw of 2 stops at entry 1 and leaves entry 2 chosen.
    // With a total of 0 it stops at once, with no choice.
    for (std::size_t i = totals.size(); i-- > 0;) {
        if (totals[i] <= rnd)
            break;
        choice = i;
        engine::Log::Info("weighted pick: " + std::to_string(totals[i]) + " > " +
                          std::to_string(rnd) + ", entry " + std::to_string(i));
    }
    return choice;
}

} // namespace hex::ads
