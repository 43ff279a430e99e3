#include "platform/device/NotificationPlugin.h"

#include "platform/device/FileWrite.h"
#include "platform/engine/services/Log.h"

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>

namespace hex::device {

AlarmFile::AlarmFile(std::filesystem::path dataFolder) : path(std::move(dataFolder) / kFileName) {}

std::vector<Alarm> AlarmFile::Scheduled() const {
    std::vector<Alarm> alarms;
    std::ifstream file(path);
    if (!file)
        return alarms;
    auto json = nlohmann::json::parse(file, nullptr, false);
    if (!json.is_array()) {
        engine::Log::Error("Alarms: \"" + path.string() +
                           "\" is not a list of alarms; starting afresh");
        return alarms;
    }
    for (const auto& entry : json) {
        try {
            alarms.push_back({entry.at("index").get<int>(), entry.at("ticker").get<std::string>(),
                              entry.at("title").get<std::string>(),
                              entry.at("content").get<std::string>(),
                              entry.at("seconds").get<int>()});
        } catch (const nlohmann::json::exception& e) {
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
    std::erase_if(alarms, [&](const Alarm& alarm) { return alarm.index == index; });
    alarms.push_back({index, ticker, title, content, seconds});
    std::sort(alarms.begin(), alarms.end(),
              [](const Alarm& a, const Alarm& b) { return a.index < b.index; });

    nlohmann::ordered_json json = nlohmann::ordered_json::array();
    for (const Alarm& alarm : alarms) {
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
    if (!WriteFileAtomically(
            path, {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()}, error)) {
        engine::Log::Error("Alarms: " + error);
    }
}

} // namespace hex::device
