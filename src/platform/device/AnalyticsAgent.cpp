#include "platform/device/AnalyticsAgent.h"

#include "platform/engine/services/Log.h"

namespace hex::device {

void RecordingAnalytics::Record(const char* call, std::vector<std::string> arguments) {
    std::string line = std::string("Analytics: ") + call;
    for (const auto& argument : arguments)
        line += " \"" + argument + "\"";
    engine::Log::Info(line);
    recorded.push_back({call, std::move(arguments)});
}

} // namespace hex::device
