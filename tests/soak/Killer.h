#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace hex::soak {

struct KillerOptions {
    std::filesystem::path out; // the data folder, the journal and the game's log go here
    std::string player;        // this program, run with --child for each start
    std::vector<std::string> playerArguments;
    std::uint64_t seed = 1;
    int levelGoal = 4470;
    int kills = 500;
    // Only kills at frames the player counts: the same seed gives the same run. Otherwise a
    // part of the kills lands at a wall-clock moment after a win, which is how they cut the
    // store's writes.
    bool repeatable = false;
};

struct KillerResult {
    int exitCode = 0; // the last player's: 0 done, 3 stuck, 4 a broken save
    int crashes = 0;  // starts that ended by a signal or code the parent did not send
    double seconds = 0;
};

// Runs the player again and again on one data folder and kills it with SIGKILL at random
// moments, writing everything it says to the journal, until it says it is done or stuck.
KillerResult RunWithKills(const KillerOptions& options);

// Frames of the store's write-ahead log written after its last commit: a kill inside a
// write leaves some (SQLite drops them at the next open).
int UncommittedWalFrames(const std::filesystem::path& walFile);

} // namespace hex::soak
