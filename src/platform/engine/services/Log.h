#pragma once

#include <cstddef>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace hex::engine {

enum class LogLevel { Debug, Info, Warning, Error };

struct LogLine {
    LogLevel level;
    std::string text;
};

// The game's log: details, information, warnings and errors, through spdlog. The console shows
// what its level lets through; a capture sees every line.
namespace Log {
void Debug(std::string_view text);
void Info(std::string_view text);
void Warning(std::string_view text);
void Error(std::string_view text);

// Quiet console output (tests, benchmarks); the capture still sees every line.
void SetConsoleEnabled(bool enabled);
// The least level the console shows (information by default).
void SetConsoleLevel(LogLevel level);
// Also writes every line of `level` and above to `file`, keeping it under `maxBytes` (the
// older part moves to file.1, which the next turn replaces). False, with a warning, when the
// file cannot be opened.
bool AddFileLog(const std::filesystem::path& file, std::size_t maxBytes, LogLevel level);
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
