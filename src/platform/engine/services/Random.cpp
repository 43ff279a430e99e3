#include "platform/engine/services/Random.h"

#include <cmath>

namespace hex::engine {

Random::Random() {
    SetSeed(std::random_device{}());
}

void Random::SetSeed(std::uint32_t newSeed) {
    seed = newSeed;
    generator.seed(newSeed);
}

int Random::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive)
        return minInclusive;
    // Lemire's multiply-and-reject: unbiased, and the same on every standard library.
    std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) -
                                                    static_cast<std::int64_t>(minInclusive));
    std::uint64_t product = static_cast<std::uint64_t>(generator()) * span;
    auto low = static_cast<std::uint32_t>(product);
    if (low < span) {
        auto threshold = static_cast<std::uint32_t>((std::uint64_t{1} << 32) % span);
        while (low < threshold) {
            product = static_cast<std::uint64_t>(generator()) * span;
            low = static_cast<std::uint32_t>(product);
        }
    }
    return static_cast<int>(static_cast<std::int64_t>(minInclusive) +
                            static_cast<std::int64_t>(product >> 32));
}

std::uint64_t Random::Below(std::uint64_t bound) {
    if (bound == 0)
        return 0;
    // Rejection keeps it unbiased: draws past the last whole multiple of `bound` are redrawn.
    const std::uint64_t limit = UINT64_MAX - UINT64_MAX % bound;
    for (;;) {
        std::uint64_t value = (static_cast<std::uint64_t>(generator()) << 32) | generator();
        if (value < limit)
            return value % bound;
    }
}

float Random::Range(float minInclusive, float maxInclusive) {
    if (!(maxInclusive > minInclusive))
        return minInclusive;
    // std::lerp stays inside the bounds and cannot overflow for wide ranges.
    return std::lerp(minInclusive, maxInclusive, Value());
}

float Random::Value() {
    // 24 random bits fill a float's mantissa exactly, so 0 and 1 are both reachable.
    constexpr float kTop = 16777215.0f;
    return static_cast<float>(generator() >> 8) / kTop;
}

} // namespace hex::engine
