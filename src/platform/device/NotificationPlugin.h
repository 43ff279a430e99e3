#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace hex::device {

// The game's notification plug-in: raises a notification some seconds from now.
class NotificationPlugin {
public:
    virtual ~NotificationPlugin() = default;
    virtual void StartAlarm(int index, const std::string& ticker, const std::string& title,
                            const std::string& content, int seconds) = 0;
};

struct Alarm {
    int index = 0;
    std::string ticker;
    std::string title;
    std::string content;
    int seconds = 0;
    bool operator==(const Alarm&) const = default;
};

// Keeps the scheduled alarms in alarms.json of the data folder, one per index: a later
// alarm with the same index replaces the earlier one, as the Android plug-in does.
class AlarmFile : public NotificationPlugin {
public:
    static constexpr const char* kFileName = "alarms.json";

    explicit AlarmFile(std::filesystem::path dataFolder);
    void StartAlarm(int index, const std::string& ticker, const std::string& title,
                    const std::string& content, int seconds) override;
    // The alarms as the file holds them, ordered by index.
    std::vector<Alarm> Scheduled() const;

private:
    std::filesystem::path path;
};

} // namespace hex::device
