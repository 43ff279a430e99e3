/*
 * Checks the width of a star bar and how often the player is asked for a rating. The rating tests
 * write an online configuration file, start a simulated phone on it and count on which asks the
 * prompt would show. The count of asks is kept in the save data, so it runs on through a test.
 */
#include "data/GameSaveData.h"
#include "platform/device/Device.h"
#include "rewards/RateController.h"
#include "rewards/UITipScore.h"
#include "support/TempFolder.h"
#include "support/TestHost.h"

#include <fstream>
#include <gtest/gtest.h>
#include <vector>

namespace hex::rewards {
namespace {

// 12 of 60 gives 76, which is raised to 80, while 13 of 60 gives about 82.3 and stays. No stars or
// no levels gives 0.
TEST(UITipScore_BarWidth, IsTheShareOf380AndAtLeast80WhenNotEmpty) {
    struct Case {
        int stars;
        int levels;
        float width;
    };
    for (const Case& c :
         {Case{0, 60, 0}, Case{1, 60, 80}, Case{1, 25, 80}, Case{12, 60, 80},
          Case{13, 60, 13.0f / 60 * 380}, Case{30, 60, 190}, Case{60, 60, 380}, Case{5, 0, 0}})
        EXPECT_FLOAT_EQ(UITipScore::BarWidth(c.stars, c.levels), c.width)
            << c.stars << "/" << c.levels;
}

// The simulated phone whose online configuration sets the rating's pace.
class RateControllerTest : public ::testing::Test {
protected:
    // The options are pasted into the JSON unescaped, so they must hold no quotes or backslashes.
    // The file has to exist before Refresh reads it.
    void StartWith(const char* appOptions) {
        const auto config = folder.Path() / "online.json";
        std::ofstream(config) << R"({"app_opts": ")" << appOptions << R"("})";
        device::DeviceSettings settings;
        settings.kind = device::DeviceKind::AndroidSim;
        settings.dataFolder = folder.Path();
        settings.onlineConfig = config.string();
        phone.emplace(settings, device::DeviceHost{});
        phone->OnlineConfig()->Refresh();
    }
    std::vector<int> ShownAt(int asks) {
        std::vector<int> shown;
        for (int ask = 1; ask <= asks; ++ask)
            if (RateController::Instance()->IsShowRate())
                shown.push_back(ask);
        return shown;
    }

    testing::TempFolder folder;
    std::optional<device::Device> phone;
    testing::TestHost host;
};

TEST_F(RateControllerTest, Pace_EveryThirdAskUntilRated) {
    // With the key given twice the first value counts: the prompt shows on asks 3 and 6, not 5.
    StartWith("force_redirect=0;rate_pop=3;rate_pop=5");
    EXPECT_EQ(ShownAt(7), (std::vector<int>{3, 6}));
    RateController::Instance()->Rate(2);
    EXPECT_TRUE(ShownAt(6).empty());
    // Asks are still counted after the rating: 7 before it and 6 after make 13.
    EXPECT_EQ(data::GameSaveData::Instance()->GetData(RateController::kSaveKey),
              R"({"askedRateTime":13,"isRated":true})");
}

TEST_F(RateControllerTest, Pace_ZeroNegativeOrMissingNeverAsks) {
    for (const char* options : {"rate_pop=0", "rate_pop=-3", "rate_pop=x", ""}) {
        StartWith(options);
        EXPECT_TRUE(ShownAt(6).empty()) << options;
        phone.reset();
    }
}

} // namespace
} // namespace hex::rewards
