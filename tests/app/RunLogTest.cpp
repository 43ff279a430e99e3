/*
 * Checks how the console's log level follows from the verbose flag and an environment value, and
 * that a log file keeps to its size bound by rolling over to a second file.
 */
#include "app/RunLog.h"

#include "support/TempFolder.h"

#include <gtest/gtest.h>

namespace hex::app {
namespace {

using engine::LogLevel;

TEST(RunLog, WarningsByDefaultInformationWhenAskedAndABadValueIsNamed) {
    // A valid environment value beats the flag, and an empty one counts as unset. An unknown one
    // is reported and the flag decides: INFO in capitals is unknown, so its row gets Info from
    // verbose.
    const struct {
        bool verbose;
        const char* environment;
        LogLevel expected;
        bool problem;
    } cases[] = {
        {false, nullptr, LogLevel::Warning, false}, {true, nullptr, LogLevel::Info, false},
        {false, "info", LogLevel::Info, false},     {false, "debug", LogLevel::Debug, false},
        {true, "debug", LogLevel::Debug, false},    {false, "", LogLevel::Warning, false},
        {false, "loud", LogLevel::Warning, true},   {true, "INFO", LogLevel::Info, true},
    };
    for (const auto& c : cases) {
        std::string problem;
        EXPECT_EQ(RunLog::ConsoleLevel(c.verbose, c.environment, problem), c.expected)
            << (c.environment ? c.environment : "(unset)");
        EXPECT_EQ(!problem.empty(), c.problem) << problem;
    }
}

TEST(RunLog, TheFileStaysUnderItsBound) {
    testing::TempFolder folder;
    const auto file = folder / "run.log";
    constexpr std::size_t kBound = 4096;
    ASSERT_TRUE(engine::Log::AddFileLog(file, kBound, LogLevel::Info));
    engine::Log::SetConsoleEnabled(false);
    // Each line has at least 26 characters, so 500 make over 13,000 bytes, more than three times
    // the bound.
    for (int i = 0; i < 500; ++i)
        engine::Log::Info("a line of the run number " + std::to_string(i));
    engine::Log::SetConsoleLevel(LogLevel::Info);
    EXPECT_LE(std::filesystem::file_size(file), kBound);
    EXPECT_TRUE(std::filesystem::exists(folder / "run.1.log"));
}

} // namespace
} // namespace hex::app
