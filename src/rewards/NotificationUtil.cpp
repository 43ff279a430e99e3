/*
 * Passes one reminder to the device's notification service after checking its delay and that there
 * is a device; a failed check logs an error and drops the reminder.
 */
#include "rewards/NotificationUtil.h"

#include "platform/device/Device.h"
#include "platform/engine/services/Log.h"

#include <limits>

namespace hex::rewards {

namespace Log = engine::Log;

void NotificationUtil::NotificationMessage(int index, const std::string& ticker,
                                           const std::string& title, const std::string& content,
                                           std::int64_t seconds) {
    // Must come before the narrowing cast below: a delay of 596523 whole hours still fits, 596524
    // does not.
    if (seconds <= 0 || seconds > std::numeric_limits<std::int32_t>::max()) {
        Log::Error("NotificationUtil: reminder " + std::to_string(index) + " in " +
                   std::to_string(seconds) + " s is not a delay the plug-in takes; skipped");
        return;
    }
    if (!device::Device::HasCurrent()) {
        Log::Error("NotificationUtil: no device for " + notificationClassName);
        return;
    }
    device::Device::Current().Notifications().StartAlarm(index, ticker, title, content,
                                                         static_cast<int>(seconds));
}

} // namespace hex::rewards
