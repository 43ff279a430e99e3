#pragma once

// Whole-process timing for benchmarks: programs run one after the other on one core, in
// turns, so that a busy machine slows every contender alike.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace hex::test {

struct ProcessRun {
    int exitCode = -1; // -1: not started, or ended by a signal
    double seconds = 0;
    std::string output; // standard output and standard error, when kept
};

struct ProcessCommand {
    std::vector<std::string> arguments; // the program first
    std::string input;                  // a file for standard input; empty: /dev/null
    bool keepOutput = false;
};

// Runs the command to its end and times it (wall clock, from spawn to exit).
ProcessRun RunProcess(const ProcessCommand& command);

// Pins this process, and so every program it starts, to one core: the last one it may use.
// Answers that core, or none when the system would not pin.
std::optional<int> PinToOneCore();

double Median(std::vector<double> values);

} // namespace hex::test
