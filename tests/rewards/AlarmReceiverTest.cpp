/*
 * Checks how a list of delays in hours becomes notifications on a simulated Android device. Each
 * test passes its hours to the AlarmReceiver singleton, and most then read the alarms back from
 * the alarm file in a temporary folder. Delays under 120 hours get a randomly drawn reminder, and
 * 120 hours gets the new mode news.
 */
#include "rewards/AlarmReceiver.h"

#include "platform/device/Device.h"
#include "platform/device/NotificationPlugin.h"
#include "platform/engine/Engine.h"
#include "platform/engine/services/Log.h"
#include "platform/engine/services/Random.h"
#include "rewards/NotificationUtil.h"
#include "support/TempFolder.h"
#include "support/TestHost.h"

#include <gtest/gtest.h>
#include <limits>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace hex::rewards {
namespace {

// The texts a player reads, written out here so a typo in the game's own copy shows.
const std::vector<std::string> kReminderTexts = {
    "Long time no see, we miss you.", "Got tired? Now is the time to relax!",
    "Boring day,let's kill the time!", "You got a gift, come to check it out."};
constexpr const char* kNewModeNews = "There are new game mode unlocked, come to play it!";

class AlarmReceiverTest : public ::testing::Test {
protected:
    // The device writes into the test's own folder, so alarms from one test do not reach another.
    // The fixed seed keeps the drawn reminders the same from run to run.
    AlarmReceiverTest() {
        device::DeviceSettings settings;
        settings.kind = device::DeviceKind::AndroidSim;
        settings.dataFolder = folder.Path();
        phone.emplace(settings, device::DeviceHost{});
        host.GetEngine().GetRandom().SetSeed(3);
    }

    // Returns what was stored for the device, not what the receiver meant to send, so the whole
    // path is checked.
    std::vector<device::Alarm> Schedule(const std::vector<int>& hours) {
        AlarmReceiver::Instance()->SetNotifications(hours);
        return device::AlarmFile(folder.Path()).Scheduled();
    }

    static bool IsReminder(const std::string& text) {
        for (const std::string& reminder : kReminderTexts)
            if (text == reminder)
                return true;
        return false;
    }

    // Declared first so that it is destroyed last, after the host and the device that uses it.
    testing::TempFolder folder;
    std::optional<device::Device> phone;
    testing::TestHost host;
};

TEST_F(AlarmReceiverTest, TheDefaultScheduleGivesTwoRemindersAndTheNewModeNews) {
    const auto alarms = Schedule({24, 72, 120});
    ASSERT_EQ(alarms.size(), 3u);
    // Hours times 3600: 24 gives 86400, 72 gives 259200 and 120 gives 432000.
    const int seconds[] = {86400, 259200, 432000};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(alarms[i].index, i);
        EXPECT_EQ(alarms[i].seconds, seconds[i]);
        EXPECT_EQ(alarms[i].title, "Hex Mosaic");
        EXPECT_EQ(alarms[i].ticker, alarms[i].content);
    }
    EXPECT_TRUE(IsReminder(alarms[0].content));
    EXPECT_TRUE(IsReminder(alarms[1].content));
    EXPECT_EQ(alarms[2].content, kNewModeNews);
}

TEST_F(AlarmReceiverTest, FromOneHundredTwentyHoursTheNewModeIsAnnounced) {
    const auto alarms = Schedule({119, 120});
    ASSERT_EQ(alarms.size(), 2u);
    EXPECT_TRUE(IsReminder(alarms[0].content));
    EXPECT_EQ(alarms[1].content, kNewModeNews);
}

TEST_F(AlarmReceiverTest, NothingForAnEmptyScheduleOrADelayThePlugInCannotTake) {
    EXPECT_TRUE(Schedule({}).empty());
    // 0, negative, and hours beyond what 32 bits of seconds hold are skipped, not wrapped.
    const auto alarms = Schedule({0, -5, std::numeric_limits<int>::max() / 2, 48});
    // The one alarm left keeps its position in the list given, 3, instead of being renumbered from
    // 0.
    ASSERT_EQ(alarms.size(), 1u);
    EXPECT_EQ(alarms[0].index, 3);
    EXPECT_EQ(alarms[0].seconds, 48 * 3600);
}

TEST_F(AlarmReceiverTest, EveryReminderCanBeDrawn) {
    // Forty equal delays below the news limit mean forty draws from four texts, enough for each to
    // turn up with this seed.
    const auto alarms = Schedule(std::vector<int>(40, 24));
    ASSERT_EQ(alarms.size(), 40u);
    std::set<std::string> drawn;
    for (const device::Alarm& alarm : alarms) {
        EXPECT_TRUE(IsReminder(alarm.content)) << alarm.content;
        drawn.insert(alarm.content);
    }
    // Comparing whole sets fails both when a text is never drawn and when an unexpected one
    // appears.
    EXPECT_EQ(drawn, std::set<std::string>(kReminderTexts.begin(), kReminderTexts.end()));
}

TEST_F(AlarmReceiverTest, LogsTheCountAndCallsThePlugInsStartAlarm) {
    // The capture has to exist before Schedule runs, as the lines it looks for are logged during
    // that call.
    engine::LogCapture log;
    Schedule({24, 72, 120});
    EXPECT_TRUE(log.Contains("SetNotifications timespan count: 3"));
    EXPECT_TRUE(log.Contains("startAlarm 2 in 432000 s"));
    EXPECT_EQ(NotificationUtil::notificationClassName, "com.torvik.notification.AlarmReceiver");
}

} // namespace
} // namespace hex::rewards
