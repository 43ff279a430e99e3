/*
 * Turns a list of delays in hours into one notification request each. The title is the product
 * name, and one text serves as both ticker and content; NotificationUtil decides whether the delay
 * can be used.
 */
#include "rewards/AlarmReceiver.h"

#include "ads/AdSdk.h"
#include "platform/engine/Engine.h"
#include "platform/engine/services/Application.h"
#include "platform/engine/services/Log.h"
#include "platform/engine/services/Random.h"
#include "rewards/NotificationUtil.h"

#include <cstdint>
#include <string>

namespace hex::rewards {

namespace Log = engine::Log;

void AlarmReceiver::SetNotifications() {
    SetNotifications(ads::AdSdk::Instance()->GetNotificationContent());
}

void AlarmReceiver::SetNotifications(const std::vector<int>& hours) {
    Log::Info("SetNotifications timespan count: " + std::to_string(hours.size()));
    engine::Engine& engine = GetEngine();
    const std::string title(engine.GetApplication().ProductName());
    NotificationUtil& util = *NotificationUtil::Instance();
    for (std::size_t i = 0; i < hours.size(); ++i) {
        // Whole seconds in 64 bits: a long remote delay stays exact or is refused whole.
        const std::int64_t seconds = static_cast<std::int64_t>(hours[i]) * 60 * 60;
        const int index = static_cast<int>(i);
        // The limit itself belongs to the new mode: 119 hours draws one of the reminders, 120
        // gives the news.
        if (hours[i] < kNewModeHours) {
            // The draw must stay within 0 to 3, the positions in kReminders; a fifth text needs
            // the 4 raised as well.
            const std::string reminder(
                kReminders[static_cast<std::size_t>(engine.GetRandom().Range(0, 4))]);
            util.NotificationMessage(index, reminder, title, reminder, seconds);
        } else {
            const std::string text(kNewModeText);
            util.NotificationMessage(index, text, title, text, seconds);
        }
    }
}

} // namespace hex::rewards
