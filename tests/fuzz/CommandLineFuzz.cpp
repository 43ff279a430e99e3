// The command line, one argument per input line, with the clock it may set.
#include "app/CommandLine.h"
#include "fuzz/FuzzInput.h"
#include "platform/engine/services/Clock.h"

#include <cstdio>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    hex::fuzz::QuietLog();
    // --help and refusals print to the standard streams.
    std::freopen("/dev/null", "w", stdout);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The program name fills argv[0], so input lines start at argv[1]. The input "a\nb" gives
    // three arguments, and an empty input still gives two, the second one empty.
    std::vector<std::string> arguments{"hexmosaic"};
    std::string current;
    for (char c : hex::fuzz::AsText(data, size)) {
        if (c == '\n') {
            arguments.push_back(current);
            current.clear();
        } else if (c != '\0') {
            // Zero bytes are dropped because an argv string ends at its first one.
            current += c;
        }
    }
    arguments.push_back(current);
    // These pointers lead into the strings of arguments, so that vector must not change once they
    // are taken.
    std::vector<char*> argv;
    for (std::string& argument : arguments)
        argv.push_back(argument.data());
    // As in main, argv[argc] is null; the count passed below leaves it out.
    argv.push_back(nullptr);

    int exitCode = 0;
    auto options =
        hex::app::ParseCommandLine(static_cast<int>(arguments.size()), argv.data(), exitCode);
    if (options && !options->clock.empty()) {
        hex::engine::Clock clock;
        if (clock.StartAtLocal(options->clock)) {
            (void)clock.Local();
            (void)clock.UnixSeconds();
            (void)hex::engine::Clock::FormatLocalIso(clock.Now());
        }
    }
    return 0;
}
