#include "levels/LongSearch.h"

#include "levels/Random.h"
#include "levels/Rules.h"
#include "levels/TileCount.h"

#include <gtest/gtest.h>

namespace hex::levels {
namespace {

TEST(LongSearch, OnlyTwelveTurnedPiecesNeedIt) {
    const LevelFile* rotate = FindLevelFile("r_25_6_12");
    const LevelFile* normal = FindLevelFile("25_6_12");
    ASSERT_TRUE(rotate && normal);
    EXPECT_TRUE(NeedsLongSearch(*rotate, 12));
    EXPECT_FALSE(NeedsLongSearch(*rotate, 11));
    EXPECT_FALSE(NeedsLongSearch(*normal, 12));
}

TEST(LongSearch, CarvedBoardsKeepEveryRuleButTheCountTheyLower) {
    // Six turned pieces carve quickly; the level that comes back is its own tiling, with
    // its count told truly, and keeps the shapes distinct and the tray fitting.
    const LevelFile file{"test", Family::Rotate, 25, 6, 6, 1};
    MakeRules rules;
    rules.pieces = 6;
    rules.rotations = true;
    rules.locks = true;
    rules.carveSteps = 300;
    rules.restarts = 1;
    int made = 0;
    for (std::uint64_t seed = 1; seed <= 3; ++seed) {
        const MadeLevel level = MakeLevel(rules, MixSeed(11, seed));
        if (level.solutions == 0) {
            continue;
        }
        ++made;
        EXPECT_EQ(TileCount(Puzzle::Of(level.level, true)).Count(1'000'000), level.solutions);
        for (const std::string& problem : CheckLevel(level.level, file, nullptr)) {
            EXPECT_EQ(problem, "more than one solution") << level.level.ToLine();
        }
    }
    EXPECT_GT(made, 0);
}

} // namespace
} // namespace hex::levels
