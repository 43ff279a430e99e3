/*
 * Checks the random generator for two things: a seed fixes the whole sequence, and draws stay in
 * their range and cover it. Integer ranges leave out their maximum, while float ranges and Value
 * may reach both ends. The seeds are fixed, so the statistical checks give the same result on each
 * run.
 */
#include "platform/engine/services/Random.h"

#include <algorithm>
#include <array>
#include <climits>
#include <gtest/gtest.h>
#include <vector>

namespace hex::engine {
namespace {

TEST(Random, SameSeedGivesTheSameSequence) {
    Random a(1234);
    Random b(1234);
    for (int i = 0; i < 200; ++i) {
        // Integer, float and unit draws are mixed, so the two objects must also advance equally
        // through each kind of draw.
        ASSERT_EQ(a.Range(0, 1000), b.Range(0, 1000));
        ASSERT_EQ(a.Range(-5.0f, 5.0f), b.Range(-5.0f, 5.0f));
        ASSERT_EQ(a.Value(), b.Value());
    }
    // Both have already drawn 600 values here; setting the seed has to start the sequence afresh.
    a.SetSeed(99);
    b.SetSeed(99);
    EXPECT_EQ(a.Range(0, 1 << 30), b.Range(0, 1 << 30));
    EXPECT_EQ(a.Seed(), 99u);
}

TEST(Random, DifferentSeedsGiveDifferentSequences) {
    Random a(1);
    Random b(2);
    int same = 0;
    for (int i = 0; i < 50; ++i)
        same += a.Range(0, 1000) == b.Range(0, 1000);
    // Two unrelated sequences may still agree by chance: 50 draws out of 1000 values give about
    // 0.05 matches, so fewer than five leaves ample room.
    EXPECT_LT(same, 5);
}

// A seeded run (`--seed`) must replay the same game on every build and compiler.
TEST(Random, SeededValuesArePinned) {
    Random random(42);
    std::vector<int> drawn;
    for (int i = 0; i < 8; ++i)
        drawn.push_back(random.Range(0, 100));
    // Changing how a draw is turned into a range breaks these numbers, and with them the replay of
    // any seed.
    EXPECT_EQ(drawn, (std::vector<int>{37, 79, 95, 18, 73, 77, 59, 59}));
}

TEST(Random, IntRangeStaysInsideAndHitsEveryValue) {
    struct Case {
        int min;
        int max;
    };
    const Case cases[] = {{0, 1}, {0, 6}, {1, 7}, {-3, 3}, {-10, -7}, {100, 103}};
    Random random(7);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.min) + ".." + std::to_string(c.max));
        // One counter for each possible value: -3 to 3 without the maximum needs six, and -3 goes
        // to index 0.
        std::vector<int> seen(static_cast<std::size_t>(c.max - c.min), 0);
        for (int i = 0; i < 2000; ++i) {
            int value = random.Range(c.min, c.max);
            // These two stop the test on failure, because a value outside the range would index
            // past the counters below.
            ASSERT_GE(value, c.min);
            ASSERT_LT(value, c.max);
            ++seen[static_cast<std::size_t>(value - c.min)];
        }
        for (int count : seen)
            EXPECT_GT(count, 0);
    }
}

TEST(Random, IntRangeIsEvenlySpread) {
    Random random(2024);
    std::array<int, 6> counts{};
    constexpr int kDraws = 60000;
    for (int i = 0; i < kDraws; ++i)
        ++counts[static_cast<std::size_t>(random.Range(0, 6))];
    for (int count : counts) {
        // Each value is expected 10000 times and may be off by 500.
        EXPECT_NEAR(count, kDraws / 6, kDraws / 6 / 20); // within 5 %
    }
}

TEST(Random, EmptyOrReversedRangesGiveTheMinimum) {
    Random random(3);
    EXPECT_EQ(random.Range(5, 5), 5);
    EXPECT_EQ(random.Range(7, 3), 7);
    EXPECT_EQ(random.Range(2.5f, 2.5f), 2.5f);
    EXPECT_EQ(random.Range(3.0f, 1.0f), 3.0f);
}

TEST(Random, FullIntRangeDoesNotOverflow) {
    Random random(11);
    bool negative = false, positive = false;
    for (int i = 0; i < 100; ++i) {
        // The width of this range is 4294967295, which does not fit in an int, so max - min must
        // not be computed as one.
        int value = random.Range(INT_MIN, INT_MAX);
        ASSERT_LT(value, INT_MAX);
        negative |= value < 0;
        positive |= value > 0;
    }
    EXPECT_TRUE(negative && positive);
}

TEST(Random, FloatRangeIsInclusiveAndInside) {
    Random random(5);
    // Each starts at the opposite end, so that the draws themselves have to move them.
    float low = 1, high = 0;
    for (int i = 0; i < 20000; ++i) {
        float value = random.Range(-1.0f, 1.0f);
        ASSERT_GE(value, -1.0f);
        ASSERT_LE(value, 1.0f);
        float unit = random.Value();
        ASSERT_GE(unit, 0.0f);
        ASSERT_LE(unit, 1.0f);
        low = std::min(low, unit);
        high = std::max(high, unit);
    }
    // About 20 of the 20000 draws should fall this close to each end.
    EXPECT_LT(low, 0.001f);
    EXPECT_GT(high, 0.999f);
    // The width, 6e38, is beyond the largest float of about 3.4e38, so a plain max - min would
    // become infinite.
    float wide = random.Range(-3e38f, 3e38f);
    EXPECT_TRUE(wide >= -3e38f && wide <= 3e38f);
}

} // namespace
} // namespace hex::engine
