/*
 * Worker threads carve numbered boards until enough new one-solution levels turn up or the
 * deadline passes, and each find goes straight into a text file. Board numbers come from an atomic
 * counter, and the slow carving runs unlocked. One mutex guards the report, the set of known
 * lines, the file and the progress output. The file's earlier lines are read before the threads
 * start, so a level found in a previous run is not counted again.
 */
#include "levels/LongSearch.h"

#include "levels/Random.h"

#include <atomic>
#include <cstdio>
#include <fstream>
#include <mutex>
#include <set>
#include <thread>

namespace hex::levels {

bool NeedsLongSearch(const LevelFile& file, int pieces) {
    return file.Rotations() && pieces >= 12;
}

MakeRules LongSearchRules(const LevelFile& file, int pieces) {
    MakeRules rules;
    rules.pieces = pieces;
    rules.rotations = file.Rotations();
    // lockChance and startLocks keep their defaults of 0, so no board is asked to start with
    // locks.
    rules.locks = file.AllowsLocks();
    // The fewest cells twelve distinct pieces of the tray's boxes can have, and a little more:
    // what the grid has left over becomes holes and locks the carving moves about.
    rules.cells = 45;
    rules.maxLocks = 7;
    // One fresh board per MakeLevel call: the worker loop does the restarting, so it can check the
    // deadline between boards.
    rules.restarts = 1;
    rules.carveSteps = 1500;
    return rules;
}

std::filesystem::path SearchedFile(const std::filesystem::path& folder, const LevelFile& file) {
    return folder / (file.name + ".txt");
}

// A file that does not exist yet gives an empty list, as the first getline fails at once.
std::vector<std::string> ReadSearched(const std::filesystem::path& path) {
    std::vector<std::string> lines;
    std::ifstream in(path, std::ios::binary);
    for (std::string line; std::getline(in, line);) {
        if (!line.empty()) {
            lines.push_back(line);
        }
    }
    return lines;
}

LongSearchReport LongSearch(const LevelFile& file, int pieces, int wanted, std::uint64_t seed,
                            std::uint64_t firstBoard, int jobs,
                            std::chrono::steady_clock::time_point until,
                            const std::filesystem::path& path, bool progress) {
    LongSearchReport report;
    std::mutex lock;
    std::atomic<std::uint64_t> next{firstBoard};
    const std::vector<std::string> before = ReadSearched(path);
    std::set<std::string> known(before.begin(), before.end());
    std::atomic<int> found{0};
    const MakeRules rules = LongSearchRules(file, pieces);
    const auto work = [&] {
        // Checked only between boards, so a board begun just before `until` is still finished.
        while (found.load() < wanted && std::chrono::steady_clock::now() < until) {
            const std::uint64_t board = next++;
            const auto start = std::chrono::steady_clock::now();
            // The seed depends on the board number and not on the thread, so timing cannot change
            // what a given board yields.
            const MadeLevel made =
                MakeLevel(rules, MixSeed(MixSeed(seed, static_cast<std::uint64_t>(pieces)), board));
            const double seconds =
                std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            const std::scoped_lock guard(lock);
            ++report.boards;
            report.threadSeconds += seconds;
            if (made.solutions == 0) {
                if (progress) {
                    std::fprintf(stderr, "%s: board %llu, no draft to carve, %.0f s\n",
                                 file.name.c_str(), static_cast<unsigned long long>(board),
                                 seconds);
                }
                continue;
            }
            report.fewest.push_back(made.solutions);
            const std::string line = made.level.ToLine();
            // The count is tested again under the lock, as several threads can finish boards
            // together and would overshoot `wanted`. The insert comes last, so a line becomes
            // known only when it is also written.
            if (made.solutions == 1 && found.load() < wanted && known.insert(line).second) {
                ++found;
                ++report.found;
                std::filesystem::create_directories(path.parent_path());
                // The temporary stream closes at the end of the statement, which flushes the line
                // before the lock is released.
                std::ofstream(path, std::ios::binary | std::ios::app) << line << '\n';
            }
            if (progress) {
                std::fprintf(stderr, "%s: board %llu, fewest %llu solutions, %.0f s; %d found\n",
                             file.name.c_str(), static_cast<unsigned long long>(board),
                             static_cast<unsigned long long>(made.solutions), seconds,
                             found.load());
            }
        }
    };
    std::vector<std::thread> threads;
    for (int t = 0; t < std::max(1, jobs); ++t) {
        threads.emplace_back(work);
    }
    // The workers hold references to this function's locals, so all must end before it returns.
    for (std::thread& thread : threads) {
        thread.join();
    }
    return report;
}

} // namespace hex::levels
