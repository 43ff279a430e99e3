#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace hex::engine {

enum class LogLevel { Info, Warning, Error };

struct LogLine {
    LogLevel level;
    std::string text;
};

// The game's log: information, warnings and errors, through spdlog.
namespace Log {
void Info(std::string_view text);
void Warning(std::string_view text);
void Error(std::string_view text);

// Quiet console output (tests, benchmarks); the capture still sees every line.
void SetConsoleEnabled(bool enabled);
} // namespace Log

// Records every line logged while it lives, so tests can read what the game said.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<LogLine>& Lines() const;
    bool Contains(std::string_view fragment) const;
    bool Contains(LogLevel level, std::string_view fragment) const;
    void Clear();

private:
    struct Sink;
    std::shared_ptr<Sink> sink;
};

} // namespace hex::engine
