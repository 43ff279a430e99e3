#pragma once

#include "levels/LevelFiles.h"
#include "levels/LevelMaker.h"

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace hex::levels {

// Twelve turned pieces cover nearly the whole grid with nearly every small shape, and the
// plain climb almost never leaves them one solution; these levels come from a long search run
// once (`generate --budget HOURS`), whose finds every later run reuses.
bool NeedsLongSearch(const LevelFile& file, int pieces);

// The rules of the long search: the file's rules for that count, annealed.
MakeRules LongSearchRules(const LevelFile& file, int pieces);

// Levels of one file found by the long search: one line each, in the order found. Every later
// `generate` takes them as candidates, so the regular run stays quick and the same seed
// still gives the same bytes.
std::filesystem::path SearchedFile(const std::filesystem::path& folder, const LevelFile& file);
std::vector<std::string> ReadSearched(const std::filesystem::path& path);

struct LongSearchReport {
    int boards = 0;                    // fresh boards carved
    int found = 0;                     // of them with one solution
    std::vector<std::uint64_t> fewest; // fewest solutions each board reached
    double threadSeconds = 0;          // the boards' times added up over the threads
};

// Carves boards of `pieces` pieces on `jobs` threads until `wanted` levels with one solution
// are found or `until` passes; each find not in `path` yet is appended to it at once, so an
// interrupted search keeps what it found. Boards are seeded by `seed` and their number from
// `firstBoard`.
LongSearchReport LongSearch(const LevelFile& file, int pieces, int wanted, std::uint64_t seed,
                            std::uint64_t firstBoard, int jobs,
                            std::chrono::steady_clock::time_point until,
                            const std::filesystem::path& path, bool progress);

} // namespace hex::levels
