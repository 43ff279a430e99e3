/*
 * Sends all log text through one spdlog logger, built at first use, whose list of sinks decides
 * where each line goes. The console sink is made with the logger and stays first in that list;
 * file logs and captures are appended behind it. The logger lets debug and above through and each
 * sink then filters by its own level, so quieting the console leaves files and captures as they
 * were.
 */
#include "platform/engine/services/Log.h"

#include <algorithm>
#include <mutex>
#include <spdlog/sinks/base_sink.h>
#include <spdlog/sinks/rotating_file_sink.h>
#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

namespace hex::engine {

// Keeps lines in logging order; base_sink holds its mutex around sink_it_, so lines from several
// threads are appended one at a time.
struct LogCapture::Sink : spdlog::sinks::base_sink<std::mutex> {
    std::vector<LogLine> lines;

protected:
    void sink_it_(const spdlog::details::log_msg& msg) override {
        LogLevel level = msg.level >= spdlog::level::err    ? LogLevel::Error
                         : msg.level == spdlog::level::warn ? LogLevel::Warning
                         : msg.level == spdlog::level::info ? LogLevel::Info
                                                            : LogLevel::Debug;
        // The payload points into a buffer that lasts only for this call, so the text is copied.
        lines.push_back({level, std::string(msg.payload.begin(), msg.payload.end())});
    }
    void flush_() override {}
};

namespace {

std::shared_ptr<spdlog::logger>& Logger() {
    static std::shared_ptr<spdlog::logger> logger = [] {
        auto console = std::make_shared<spdlog::sinks::stderr_color_sink_mt>();
        auto made = std::make_shared<spdlog::logger>("hexmosaic", console);
        made->set_pattern("%H:%M:%S.%e %^%l%$ %v");
        console->set_level(spdlog::level::info);
        // A new spdlog logger starts at info, which would drop debug lines before any sink saw
        // them.
        made->set_level(spdlog::level::debug);
        return made;
    }();
    return logger;
}

spdlog::level::level_enum SpdLevel(LogLevel level) {
    switch (level) {
    case LogLevel::Debug:
        return spdlog::level::debug;
    case LogLevel::Info:
        return spdlog::level::info;
    case LogLevel::Warning:
        return spdlog::level::warn;
    case LogLevel::Error:
        return spdlog::level::err;
    }
    return spdlog::level::info;
}

} // namespace

namespace Log {
void Debug(std::string_view text) {
    // Passed as an argument, so braces in the text are printed, not parsed as a format.
    Logger()->debug("{}", text);
}
void Info(std::string_view text) {
    Logger()->info("{}", text);
}
void Warning(std::string_view text) {
    Logger()->warn("{}", text);
}
void Error(std::string_view text) {
    Logger()->error("{}", text);
}

void SetConsoleEnabled(bool enabled) {
    // Relies on the console being the first sink. Enabling shows debug lines too, not just the
    // default information level.
    Logger()->sinks().front()->set_level(enabled ? spdlog::level::trace : spdlog::level::off);
}

void SetConsoleLevel(LogLevel level) {
    Logger()->sinks().front()->set_level(SpdLevel(level));
}

bool AddFileLog(const std::filesystem::path& file, std::size_t maxBytes, LogLevel level) {
    try {
        std::error_code error;
        // An error here is ignored; if the file then cannot be opened, the sink's constructor
        // throws and the catch reports it.
        std::filesystem::create_directories(file.parent_path(), error);
        auto sink =
            std::make_shared<spdlog::sinks::rotating_file_sink_mt>(file.string(), maxBytes, 1);
        sink->set_pattern("%Y-%m-%d %H:%M:%S.%e %l %v");
        sink->set_level(SpdLevel(level));
        Logger()->sinks().push_back(std::move(sink));
        // Flushes after every line, so the last lines before a crash reach the file.
        Logger()->flush_on(spdlog::level::debug);
        return true;
    } catch (const spdlog::spdlog_ex& e) {
        Warning(std::string("no log file ") + file.string() + ": " + e.what());
        return false;
    }
}
} // namespace Log

LogCapture::LogCapture() : sink(std::make_shared<Sink>()) {
    Logger()->sinks().push_back(sink);
}

LogCapture::~LogCapture() {
    auto& sinks = Logger()->sinks();
    // Matches by pointer, so other captures alive at the time stay attached.
    sinks.erase(std::remove(sinks.begin(), sinks.end(), sink), sinks.end());
}

const std::vector<LogLine>& LogCapture::Lines() const {
    return sink->lines;
}

bool LogCapture::Contains(std::string_view fragment) const {
    return std::any_of(sink->lines.begin(), sink->lines.end(), [&](const LogLine& l) {
        return l.text.find(fragment) != std::string::npos;
    });
}

bool LogCapture::Contains(LogLevel level, std::string_view fragment) const {
    return std::any_of(sink->lines.begin(), sink->lines.end(), [&](const LogLine& l) {
        return l.level == level && l.text.find(fragment) != std::string::npos;
    });
}

void LogCapture::Clear() {
    sink->lines.clear();
}

} // namespace hex::engine
