/*
 * Stores scheduled alarms as a JSON list on disk and keeps no copy in memory. Scheduling reads the
 * whole list back, swaps in the new alarm, sorts and rewrites the file, so the file is the only
 * state that calls share. Reading is tolerant: a missing or malformed file counts as no alarms,
 * and a bad entry is dropped on its own.
 */
#include "platform/device/NotificationPlugin.h"

#include "platform/device/FileWrite.h"
#include "platform/engine/services/Log.h"
#include "platform/engine/services/Resources.h"

#include <algorithm>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <utility>

namespace hex::device {

namespace {

// A whole number that fits an int; anything else (1.8e20, 2.5, "7") refuses the alarm.
int IntMember(const nlohmann::json& entry, const char* name) {
    const nlohmann::json& value = entry.at(name);
    // The parser stores 7 as unsigned and -7 as signed, hence the two branches. A fraction such as
    // 2.5 or a text such as "7" matches neither and reaches the throw, which Scheduled catches for
    // that entry.
    if (value.is_number_unsigned() && std::in_range<int>(value.get<std::uint64_t>()))
        return static_cast<int>(value.get<std::uint64_t>());
    if (value.is_number_integer() && std::in_range<int>(value.get<std::int64_t>()))
        return static_cast<int>(value.get<std::int64_t>());
    throw std::out_of_range(std::string("\"") + name + "\" is not a whole number of int's range");
}

} // namespace

AlarmFile::AlarmFile(std::filesystem::path dataFolder) : path(std::move(dataFolder) / kFileName) {}

std::vector<Alarm> AlarmFile::Scheduled() const {
    std::vector<Alarm> alarms;
    const std::optional<std::string> text = engine::Resources::ReadDataFile(path, "Alarms");
    if (!text)
        return alarms;
    auto json = nlohmann::json::parse(*text, nullptr, false);
    if (!json.is_array()) {
        engine::Log::Error("Alarms: \"" + path.string() +
                           "\" is not a list of alarms; starting afresh");
        return alarms;
    }
    for (const auto& entry : json) {
        // The try sits inside the loop so that one entry with a missing or mistyped member costs
        // only itself. StartAlarm rewrites the file from this result, so a dropped entry
        // disappears from disk at the next alarm.
        try {
            alarms.push_back({IntMember(entry, "index"), entry.at("ticker").get<std::string>(),
                              entry.at("title").get<std::string>(),
                              entry.at("content").get<std::string>(), IntMember(entry, "seconds")});
        } catch (const std::exception& e) {
            engine::Log::Error("Alarms: dropped an unreadable alarm of \"" + path.string() +
                               "\": " + e.what());
        }
    }
    return alarms;
}

void AlarmFile::StartAlarm(int index, const std::string& ticker, const std::string& title,
                           const std::string& content, int seconds) {
    engine::Log::Info("Alarms: startAlarm " + std::to_string(index) + " in " +
                      std::to_string(seconds) + " s: " + title + " / " + content);
    std::vector<Alarm> alarms = Scheduled();
    // Erasing before adding keeps one alarm per index: with 2 and 5 stored, starting 5 again
    // leaves 2 and the new 5.
    std::erase_if(alarms, [&](const Alarm& alarm) { return alarm.index == index; });
    alarms.push_back({index, ticker, title, content, seconds});
    // The new alarm was appended, so the order must be restored: 2, 5 and a new 3 become 2, 3, 5.
    std::sort(alarms.begin(), alarms.end(),
              [](const Alarm& a, const Alarm& b) { return a.index < b.index; });

    nlohmann::ordered_json json = nlohmann::ordered_json::array();
    for (const Alarm& alarm : alarms) {
        // The delay is stored as it was passed, with no start time beside it.
        json.push_back({{"index", alarm.index},
                        {"ticker", alarm.ticker},
                        {"title", alarm.title},
                        {"content", alarm.content},
                        {"seconds", alarm.seconds}});
    }
    std::string text = json.dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
    std::string error;
    std::error_code ec;
    std::filesystem::create_directories(path.parent_path(), ec);
    // A failed write is only logged; the caller gets no sign of it.
    if (!WriteFileAtomically(
            path, {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()}, error)) {
        engine::Log::Error("Alarms: " + error);
    }
}

} // namespace hex::device
