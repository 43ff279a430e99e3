#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace hex::levels {

struct GenerateOptions {
    std::uint64_t seed = 1;
    int jobs = 1;
    std::vector<std::string> only; // file names; empty for all
    std::filesystem::path directory;
    bool progress = true;
    // Levels found by long searches, one file per level file; read by every run.
    std::filesystem::path searched = "tools/levels/searched";
    // Hours for the long search of the counts that need one (0: none, only earlier finds).
    double budgetHours = 0;
};

struct GenerateSummary {
    int files = 0;
    int levels = 0;
    std::vector<std::string> notes; // levels shipped with more than one solution, long searches
};

// Writes the level files: for every piece count of a file a pool of candidate levels (one
// seed each, so threads cannot change the result), the easier part of the pool for low
// counts and the harder part for high ones, ordered so difficulty rises block by block.
GenerateSummary Generate(const GenerateOptions& options);

} // namespace hex::levels
