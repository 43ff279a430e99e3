/*
 * Runs ParseCommandLine on made-up arguments and checks what a caller can see of it: whether
 * options came back, the exit code and the text printed. Parse does each run with the standard
 * streams redirected into strings, and the tests look only at the Parsed it returns.
 */
#include "app/CommandLine.h"

#include <gtest/gtest.h>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

namespace hex::app {
namespace {

// The outcome of one run. ran means that the parser returned options, so the program would go on;
// exitCode starts at -1, which no test expects, so a parser that leaves it unset fails the checks.
struct Parsed {
    bool ran = false;
    int exitCode = -1;
    std::string err;
    std::string out;
};

Parsed Parse(std::vector<std::string> arguments) {
    arguments.insert(arguments.begin(), "hexmosaic");
    // These pointers lead into the strings of arguments, so that vector must not change from here
    // until the parser returns.
    std::vector<char*> argv;
    for (std::string& a : arguments)
        argv.push_back(a.data());
    std::ostringstream err, out;
    // rdbuf hands back the buffer it replaces. Both must be restored before err and out go out of
    // scope, or the global streams would be left pointing at destroyed buffers.
    std::streambuf* oldErr = std::cerr.rdbuf(err.rdbuf());
    std::streambuf* oldOut = std::cout.rdbuf(out.rdbuf());
    Parsed parsed;
    parsed.ran =
        ParseCommandLine(static_cast<int>(argv.size()), argv.data(), parsed.exitCode).has_value();
    std::cerr.rdbuf(oldErr);
    std::cout.rdbuf(oldOut);
    parsed.err = err.str();
    parsed.out = out.str();
    return parsed;
}

// Every bad invocation: one readable line that names what is wrong, exit code 2.
TEST(CommandLine, EveryBadInvocationIsOneLineAndExitCode2) {
    const struct {
        std::vector<std::string> arguments;
        std::string named; // what the line must say
    } cases[] = {
        {{"--frames", "-5"}, "not -5"},
        {{"--frames", "many"}, "many"},
        {{"--frames"}, "--frames"},
        {{"--renderer", "vulkan"}, "auto, gpu or software, not vulkan"},
        {{"--no-such-flag"}, "--no-such-flag"},
        {{"--window", "big"}, "not big"},
        {{"--device", "phone"}, "phone"},
        {{"--seed", "x"}, "x"},
        {{"--play", "normal", "1"}, "--play"},
        {{"--editor-load", "daily", "1", "1"}, "not daily"},
        {{"--installed-packages", "a b"}, "a b"},
        {{"stray"}, "stray"},
    };
    for (const auto& c : cases) {
        const Parsed parsed = Parse(c.arguments);
        const std::string what = c.arguments.front();
        EXPECT_FALSE(parsed.ran) << what;
        EXPECT_EQ(parsed.exitCode, 2) << what << ": " << parsed.err;
        // Needed before the newline check: on an empty string, find gives npos and size() - 1
        // wraps round to the same value, so that check would pass.
        ASSERT_FALSE(parsed.err.empty()) << what;
        // The first newline must be the last character, which makes the message exactly one
        // finished line.
        EXPECT_EQ(parsed.err.find('\n'), parsed.err.size() - 1) << what << ": " << parsed.err;
        // rfind with position 0 can match only at the start, so this is a prefix test.
        EXPECT_EQ(parsed.err.rfind("hexmosaic: ", 0), 0u) << parsed.err;
        EXPECT_NE(parsed.err.find(c.named), std::string::npos) << parsed.err;
        EXPECT_LT(parsed.err.size(), 200u) << parsed.err;
    }
}

TEST(CommandLine, HelpAndVersionEndWithExitCode0AndGoodValuesParse) {
    for (const char* flag : {"--help", "--version"}) {
        const Parsed parsed = Parse({flag});
        // No options with exit code 0 means that the run is complete, unlike the bad invocations,
        // which end with 2.
        EXPECT_FALSE(parsed.ran);
        EXPECT_EQ(parsed.exitCode, 0) << flag;
    }
    // The capital in Software shows that the renderer's name is matched whatever its case; 0
    // frames is accepted where -5 is refused.
    const Parsed good = Parse({"--frames", "0", "--renderer", "Software", "--window", "450x800"});
    EXPECT_TRUE(good.ran) << good.err;
    EXPECT_EQ(good.exitCode, 0);
}

TEST(CommandLine, HelpShowsWhatAPlayerUsesHelpAllTheRestToo) {
    const Parsed help = Parse({"--help"});
    const Parsed all = Parse({"--help-all"});
    EXPECT_EQ(all.exitCode, 0);
    for (const char* flag : {"--window", "--fullscreen", "--data-dir", "--assets", "--play",
                             "--editor", "--version", "--verbose", "--help-all"}) {
        EXPECT_NE(help.out.find(flag), std::string::npos) << flag;
        EXPECT_NE(all.out.find(flag), std::string::npos) << flag;
    }
    for (const char* flag : {"--frames", "--headless", "--device", "--script", "--seed"}) {
        // A plain text search: a mention anywhere in the help counts, even inside a longer flag's
        // name.
        EXPECT_EQ(help.out.find(flag), std::string::npos) << flag;
        EXPECT_NE(all.out.find(flag), std::string::npos) << flag;
    }
}

} // namespace
} // namespace hex::app
