#pragma once

#include <cstdint>

namespace hex::levels {

// SplitMix64: small, fast and the same on every platform, so a seed gives the same files
// everywhere (the standard distributions are not portable).
class Random {
public:
    explicit Random(std::uint64_t seed) : state(seed) {}

    std::uint64_t Next() {
        std::uint64_t z = (state += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }

    // Uniform in [0, bound); bound > 0.
    int Below(int bound) { return static_cast<int>(Next() % static_cast<std::uint64_t>(bound)); }
    int Between(int low, int high) { return low + Below(high - low + 1); }
    bool Chance(double probability) {
        return static_cast<double>(Next() >> 11) * 0x1.0p-53 < probability;
    }

private:
    std::uint64_t state;
};

// Mixes values into one seed, so every level of every file has a stream of its own.
inline std::uint64_t MixSeed(std::uint64_t a, std::uint64_t b) {
    Random random(a ^ (b * 0xD6E8FEB86659FD93ull));
    return random.Next();
}

} // namespace hex::levels
