/*
 * Sends each agent call to three places: the log, the JSON record file and the in-memory list.
 */
#include "platform/device/AnalyticsAgent.h"

#include "platform/engine/services/Log.h"

#include <cmath>

namespace hex::device {

RecordingAnalytics::RecordingAnalytics(const std::filesystem::path& dataFolder)
    : file(dataFolder / kRecordFile) {}

void RecordingAnalytics::Record(const char* call, std::vector<std::string> arguments) {
    std::string line = std::string("Analytics: ") + call;
    for (const auto& argument : arguments)
        line += " \"" + argument + "\"";
    engine::Log::Info(line);
    nlohmann::ordered_json entry = nlohmann::ordered_json::object();
    // Rounds to whole milliseconds: 1.23456 s becomes 1234.56, then 1235, and is stored as 1.235.
    entry["t"] = std::round(GameSeconds() * 1000) / 1000;
    entry["call"] = call;
    entry["args"] = arguments;
    file.Add(std::move(entry));
    // The arguments are moved only here, since the log line and the JSON entry above still read
    // them.
    recorded.push_back({call, std::move(arguments)});
}

} // namespace hex::device
