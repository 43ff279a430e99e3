/*
 * Settles how much a run prints and where its log goes. ConsoleLevel only decides, handing back a
 * complaint about a bad HEXMOSAIC_LOG value as text, so that SetUp can set the level first and log
 * the complaint under it.
 */
#include "app/RunLog.h"

#include <cstdlib>
#include <string>
#include <string_view>

namespace hex::app {

engine::LogLevel RunLog::ConsoleLevel(bool verbose, const char* environment,
                                      std::string& problem) {
    // A string_view must not be made from a null pointer, so an unset variable counts as empty.
    const std::string_view asked = environment ? environment : "";
    if (asked == "debug")
        return engine::LogLevel::Debug;
    if (asked == "info")
        return engine::LogLevel::Info;
    if (!asked.empty())
        problem = "HEXMOSAIC_LOG=" + std::string(asked) + ": expected info or debug";
    return verbose ? engine::LogLevel::Info : engine::LogLevel::Warning;
}

void RunLog::SetUp(bool verbose, const std::filesystem::path& folder) {
    std::string problem;
    const engine::LogLevel console = ConsoleLevel(verbose, std::getenv("HEXMOSAIC_LOG"), problem);
    engine::Log::SetConsoleLevel(console);
    if (!problem.empty())
        engine::Log::Warning(problem);
    // Debug lines reach the file only when the console shows them too.
    if (engine::Log::AddFileLog(folder / kFileName, kMaxBytes,
                                console == engine::LogLevel::Debug ? engine::LogLevel::Debug
                                                                   : engine::LogLevel::Info))
        engine::Log::Info(std::string("hexmosaic ") + HEX_VERSION + " starts");
}

} // namespace hex::app
