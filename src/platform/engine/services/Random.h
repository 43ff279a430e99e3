#pragma once

#include <cstdint>
#include <random>

namespace hex::engine {

// The game's one random generator. Seeded from the system unless `--seed` (or a test)
// fixes the seed; the same seed gives the same sequence on every build, because the
// ranges are mapped here rather than by the library's distributions.
class Random {
public:
    Random();
    explicit Random(std::uint32_t initialSeed) { SetSeed(initialSeed); }

    void SetSeed(std::uint32_t seed);
    // The seed in use, so a run can be logged and repeated.
    std::uint32_t Seed() const { return seed; }

    // Uniform integer in [minInclusive, maxExclusive); minInclusive when max <= min.
    int Range(int minInclusive, int maxExclusive);
    // Uniform integer in [0, bound); 0 when bound is 0. For totals wider than an int.
    std::uint64_t Below(std::uint64_t bound);
    // Uniform float in [minInclusive, maxInclusive]; minInclusive when max <= min.
    float Range(float minInclusive, float maxInclusive);
    // Uniform float in [0, 1], both ends included.
    float Value();

private:
    std::mt19937 generator;
    std::uint32_t seed = 0;
};

} // namespace hex::engine
