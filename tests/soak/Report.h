#pragma once

#include "soak/Journal.h"

#include <filesystem>
#include <string>
#include <vector>

namespace hex::soak {

// The run summed up per 100 won levels.
struct Bucket {
    int firstLevel = 0; // 1-based count of won levels
    int levels = 0;
    double frameP50 = 0, frameP99 = 0; // microseconds of work a frame
    double rssMb = 0;                  // the largest seen
    double saveKb = 0;                 // at the bucket's end
    double writesPerLevel = 0;
    int lastDay = 0;
};
std::vector<Bucket> Buckets(const Journal& journal, int size = 100);

struct RunFacts {
    double seconds = 0;
    int crashes = 0;
    int exitCode = 0;
    std::uint64_t seed = 0;
    int levelGoal = 0;
    int killsAsked = 0;
    std::string command;
};

// The markdown report.
std::string ReportText(const Journal& journal, const RunFacts& facts);
// The chart of the buckets: frame work, memory, save size and writes over the run.
bool WriteChart(const std::vector<Bucket>& buckets, const std::filesystem::path& png);

} // namespace hex::soak
