/*
 * Tests the weighted random choice by drawing many times and counting how often each index comes
 * up. WeightedPick is given only the weights, so the tests rely on its draws coming from the
 * engine that the fixture creates and seeds.
 */
#include "ads/WeightedPick.h"

#include "platform/engine/Engine.h"
#include "platform/engine/services/Log.h"
#include "platform/engine/services/Random.h"

#include <array>
#include <climits>
#include <gtest/gtest.h>
#include <vector>

namespace hex::ads {
namespace {

class WeightedPickTest : public ::testing::Test {
protected:
    WeightedPickTest() {
        engine::Log::SetConsoleEnabled(false);
        engine.GetRandom().SetSeed(20261224);
    }
    ~WeightedPickTest() override { engine::Log::SetConsoleEnabled(true); }

    // How often each entry is picked in `draws` draws.
    std::vector<int> Counts(const std::vector<int>& weights, int draws) {
        // The extra last slot counts draws that picked nothing, so {1, 3} gives three counts and
        // an empty list gives one.
        std::vector<int> counts(weights.size() + 1, 0);
        for (int i = 0; i < draws; ++i) {
            auto pick = WeightedPick(weights);
            ++counts[pick ? *pick : weights.size()];
        }
        return counts;
    }

    engine::Engine engine;
};

TEST_F(WeightedPickTest, OneAndThreeGiveAQuarterAndThreeQuarters) {
    std::vector<int> counts = Counts({1, 3}, 4000);
    // A quarter of 4000 draws is 1000 with a standard deviation of about 27, so a margin of 120
    // leaves room for chance but not for wrong weights.
    EXPECT_NEAR(counts[0], 1000, 120);
    EXPECT_NEAR(counts[1], 3000, 120);
    EXPECT_EQ(counts[2], 0);
}

TEST_F(WeightedPickTest, ZeroWeightsAreNeverPicked) {
    EXPECT_EQ(Counts({30, 0}, 200), (std::vector<int>{200, 0, 0}));
    EXPECT_EQ(Counts({0, 30}, 200), (std::vector<int>{0, 200, 0}));
    EXPECT_EQ(Counts({0, 0}, 50), (std::vector<int>{0, 0, 50}));
    EXPECT_EQ(Counts({}, 5), (std::vector<int>{5}));
}

TEST_F(WeightedPickTest, NegativeAndHugeWeightsCannotBreakTheDraw) {
    // A negative weight acts as 0 and is not taken off the others: the 10 wins all 100 draws.
    EXPECT_EQ(Counts({-5, 10}, 100), (std::vector<int>{0, 100, 0}));
    EXPECT_EQ(Counts({-5, -1}, 20), (std::vector<int>{0, 0, 20}));
    // The sum of these weights does not fit in an int, so a total kept in one would overflow and
    // spoil the equal shares.
    std::vector<int> counts = Counts({INT_MAX, INT_MAX, INT_MAX}, 3000);
    for (int i = 0; i < 3; ++i)
        EXPECT_NEAR(counts[i], 1000, 130) << i;
    counts = Counts({INT_MAX, 1}, 1000);
    EXPECT_GT(counts[0], 990);
    EXPECT_EQ(counts[2], 0);
}

TEST_F(WeightedPickTest, TheSameSeedGivesTheSamePicks) {
    engine.GetRandom().SetSeed(5);
    std::vector<int> first = Counts({2, 5, 1}, 50);
    // Seeding again restarts the sequence, so the second 50 draws must repeat the first.
    engine.GetRandom().SetSeed(5);
    EXPECT_EQ(Counts({2, 5, 1}, 50), first);
}

} // namespace
} // namespace hex::ads
