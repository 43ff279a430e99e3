// The game screen's level events reach the simulated device's analytics agent.
#include "flows/GameScreenFixture.h"
#include "platform/device/Device.h"

#include <fstream>
#include <nlohmann/json.hpp>

namespace hex::flows {
namespace {

// Opens levels on the game screen and compares the calls that the simulated device wrote to
// analytics.json with an exact, ordered list. The fixture starts the device before a test opens
// its level, so the start events are recorded too. Device and host share one data folder, which is
// where LevelCalls reads the file back once the level was won or left.
class AnalyticsFlowTest : public GameScreenTest {
protected:
    AnalyticsFlowTest() {
        device::DeviceSettings settings;
        settings.kind = device::DeviceKind::AndroidSim;
        settings.dataFolder = host->DataFolder();
        device = std::make_unique<device::Device>(settings, device::DeviceHost{});
    }
    ~AnalyticsFlowTest() override { device.reset(); }

    // The level calls of analytics.json: "start_level Beginner3", "event Beginner3 startLevel".
    std::vector<std::string> LevelCalls() {
        // Flushed before the file is opened, or the newest calls could be missing from it.
        device->FlushRecords();
        std::ifstream file(host->DataFolder() / "analytics.json");
        std::vector<std::string> calls;
        for (const auto& entry : nlohmann::json::parse(file)) {
            std::string call = entry["call"];
            // These calls are not about a level, so the expected lists leave them out.
            if (call == "init" || call == "debug" || call == "pause" || call == "resume")
                continue;
            // The arguments follow in file order, so "event" with "Beginner3" and "startLevel"
            // gives "event Beginner3 startLevel". One that is not a string would throw here.
            for (const auto& arg : entry["args"])
                call += " " + arg.get<std::string>();
            calls.push_back(call);
        }
        return calls;
    }

    std::unique_ptr<device::Device> device;
};

TEST_F(AnalyticsFlowTest, Flow_StartAndWinOfANormalLevel) {
    Open(Define::GameMode::normal, 1, 1, kThreePieces);
    for (int id = 1; id <= 3; ++id)
        DropOn(*PieceWithId(id), SolutionOf(id));
    host->Step();
    ASSERT_TRUE(game->mWin);
    const std::string level = control->mPresentMode.gameModeName + "1";
    EXPECT_EQ(LevelCalls(), (std::vector<std::string>{"start_level " + level,
                                                      "event " + level + " startLevel",
                                                      "finish_level " + level,
                                                      "event " + level + " finishLevel"}));
}

TEST_F(AnalyticsFlowTest, Flow_LeavingARotateLevelBeforeTheWinIsAFailure) {
    Open(Define::GameMode::rotate, 2, 5);
    host->PressBack();
    host->StepSeconds(1);
    // The level number opened above ends the name, and a rotate level has "R_" in front.
    const std::string level = "R_" + control->mPresentMode.gameModeName + "5";
    EXPECT_EQ(LevelCalls(), (std::vector<std::string>{"start_level " + level,
                                                      "event " + level + " startLevel",
                                                      "fail_level " + level,
                                                      "event " + level + " failLevel"}));
}

} // namespace
} // namespace hex::flows
