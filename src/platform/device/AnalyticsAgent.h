#pragma once

#include "platform/device/JsonRecordFile.h"

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace hex::device {

// The game-analytics agent of the Android side. Events are pairs of strings.
class AnalyticsAgent {
public:
    virtual ~AnalyticsAgent() = default;
    virtual void Init() = 0;
    virtual void SetDebugMode(bool enabled) = 0;
    virtual void StartLevel(std::string_view level) = 0;
    virtual void FinishLevel(std::string_view level) = 0;
    virtual void FailLevel(std::string_view level) = 0;
    virtual void OnEvent(std::string_view key) = 0;
    virtual void OnEvent(std::string_view key, std::string_view value) = 0;
    virtual void OnPause() = 0;
    virtual void OnResume() = 0;
};

struct AnalyticsRecord {
    std::string call; // "init", "debug", "start_level", "finish_level", "fail_level", "event",
                      // "pause", "resume"
    std::vector<std::string> arguments;
    bool operator==(const AnalyticsRecord&) const = default;
};

// The simulated agent: every call goes to the log, to a list that tests read and to
// analytics.json in the data folder, a JSON array of {"t", "call", "args"} written at the
// end of each frame that added to it.
class RecordingAnalytics : public AnalyticsAgent {
public:
    static constexpr const char* kRecordFile = "analytics.json";

    explicit RecordingAnalytics(const std::filesystem::path& dataFolder);

    void Init() override { Record("init", {}); }
    void SetDebugMode(bool enabled) override { Record("debug", {enabled ? "true" : "false"}); }
    void StartLevel(std::string_view level) override { Record("start_level", {std::string(level)}); }
    void FinishLevel(std::string_view level) override {
        Record("finish_level", {std::string(level)});
    }
    void FailLevel(std::string_view level) override { Record("fail_level", {std::string(level)}); }
    void OnEvent(std::string_view key) override { Record("event", {std::string(key)}); }
    void OnEvent(std::string_view key, std::string_view value) override {
        Record("event", {std::string(key), std::string(value)});
    }
    void OnPause() override { Record("pause", {}); }
    void OnResume() override { Record("resume", {}); }

    const std::vector<AnalyticsRecord>& Recorded() const { return recorded; }
    void Flush() { file.Flush(); }

private:
    void Record(const char* call, std::vector<std::string> arguments);
    std::vector<AnalyticsRecord> recorded;
    JsonRecordFile file;
};

} // namespace hex::device
