#pragma once

#include <cstdio>
#include <string>
#include <sys/wait.h>

namespace hex::testing {

// What a run of the real binary printed (standard output and error) and its exit code.
struct GameRun {
    int exitCode;
    std::string output;
};

// Runs the game with fixed arguments (no outside text reaches the command), after the
// environment settings in `environment` ("NAME=value ...").
inline GameRun RunGame(const std::string& arguments, const std::string& environment = "") {
    std::string command = environment + std::string(HEXMOSAIC_BINARY) + " " + arguments + " 2>&1";
    GameRun run{-1, {}};
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe)
        return run;
    char buffer[4096];
    while (std::size_t n = std::fread(buffer, 1, sizeof buffer, pipe))
        run.output.append(buffer, n);
    int status = pclose(pipe);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

} // namespace hex::testing
