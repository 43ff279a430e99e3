#pragma once

#include "data/Singleton.h"

#include <cstdint>
#include <string>

namespace hex::rewards {

// The game's side of the notification plug-in: asks it to raise one reminder later.
class NotificationUtil : public data::Singleton<NotificationUtil> {
public:
    static inline std::string notificationClassName = "com.torvik.notification.AlarmReceiver";

    // Raises the notification `seconds` from now. The plug-in takes a 32-bit count, so a
    // delay of 0 or less, or beyond what it can hold, is refused with a log line.
    void NotificationMessage(int index, const std::string& ticker, const std::string& title,
                             const std::string& content, std::int64_t seconds);
};

} // namespace hex::rewards
