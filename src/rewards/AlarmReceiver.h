#pragma once

#include "data/Singleton.h"

#include <array>
#include <string_view>
#include <vector>

namespace hex::rewards {

// Schedules the reminders that bring an idle player back: a friendly word after the first
// days, the news of a new mode from five days on.
class AlarmReceiver : public data::Singleton<AlarmReceiver> {
public:
    static constexpr int kNewModeHours = 120;
    static constexpr std::string_view kNewModeText =
        "There are new game mode unlocked, come to play it!";
    static constexpr std::array<std::string_view, 4> kReminders = {
        "Long time no see, we miss you.", "Got tired? Now is the time to relax!",
        "Boring day,let's kill the time!", "You got a gift, come to check it out."};

    // The schedule of the online configuration (or its default), each entry one reminder
    // counted from now, with the indexes 0, 1, 2 … of this run.
    void SetNotifications();
    void SetNotifications(const std::vector<int>& hours);
};

} // namespace hex::rewards
