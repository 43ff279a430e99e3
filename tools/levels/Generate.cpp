#include "levels/Generate.h"

#include "levels/LevelFiles.h"
#include "levels/LevelMaker.h"
#include "levels/LongSearch.h"
#include "levels/Random.h"
#include "levels/Rules.h"
#include "levels/TileCount.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <limits>
#include <map>
#include <set>
#include <thread>

namespace hex::levels {

namespace {

std::uint64_t NameHash(const std::string& name) {
    std::uint64_t hash = 1469598103934665603ull;
    for (const char c : name) {
        hash = (hash ^ static_cast<unsigned char>(c)) * 1099511628211ull;
    }
    return hash;
}

struct Task {
    const LevelFile* file = nullptr;
    int pieces = 0;
    int index = 0;
    MadeLevel result;
    std::string line;
};

MakeRules RulesFor(const LevelFile& file, int pieces) {
    MakeRules rules;
    rules.pieces = pieces;
    rules.rotations = file.Rotations();
    rules.locks = file.AllowsLocks();
    rules.lockChance = file.mode >= 12 ? 0.4 : 0.25;
    if (file.Rotations()) {
        rules.lockChance += 0.15;
        rules.maxLocks = 6;
    }
    // Eleven turned pieces and more are unique only on boards cut up by many lock cells: a
    // smaller board with six to eight locks leaves each piece few places to go.
    if (file.Rotations() && rules.locks && pieces >= 11) {
        // Twelve distinct pieces need at least 47 cells (two of the three shapes of 3 cells
        // and all nine of 4 that fit the tray), which leaves room for fewer locks.
        rules.cells = pieces == 11 ? 44 : 47;
        rules.startLocks = pieces == 11 ? 6 : 3;
        rules.maxLocks = pieces == 11 ? 10 : 7;
    }
    // Turned pieces fit in many more ways: ten or more of them rarely leave one solution, and
    // each try costs more, so the largest counts get fewer fresh boards.
    if (file.Rotations()) {
        rules.restarts = pieces <= 9 ? 60 : (pieces == 10 ? 40 : 16);
    }
    return rules;
}

// Levels per piece count: the range spread evenly over the file, rising.
std::map<int, int> CountsOf(const LevelFile& file) {
    std::map<int, int> counts;
    const int span = file.maxPieces - file.minPieces + 1;
    for (int i = 0; i < file.levelCount; ++i) {
        ++counts[file.minPieces + i * span / file.levelCount];
    }
    return counts;
}

int PoolSize(const LevelFile& file, int pieces, int needed) {
    if (file.Rotations() && pieces >= 12) {
        return needed + 1;
    }
    return needed + static_cast<int>(std::ceil(needed * 0.3));
}

void RunTasks(std::vector<Task>& tasks, const GenerateOptions& options, int doneBefore, int total,
              std::chrono::steady_clock::time_point start) {
    const int jobs = options.jobs;
    const bool progress = options.progress;
    // The slowest kinds first, so no thread is left with a long level at the end.
    std::vector<std::size_t> order(tasks.size());
    for (std::size_t i = 0; i < order.size(); ++i) {
        order[i] = i;
    }
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        const auto cost = [&](const Task& t) { return (t.file->Rotations() ? 100 : 0) + t.pieces; };
        return cost(tasks[a]) > cost(tasks[b]);
    });
    std::atomic<std::size_t> next{0};
    std::atomic<int> done{0};
    const auto work = [&] {
        for (std::size_t i = next++; i < order.size(); i = next++) {
            Task& task = tasks[order[i]];
            const std::uint64_t seed =
                MixSeed(MixSeed(MixSeed(options.seed, NameHash(task.file->name)),
                                static_cast<std::uint64_t>(task.pieces)),
                        static_cast<std::uint64_t>(task.index));
            task.result = MakeLevel(RulesFor(*task.file, task.pieces), seed);
            task.line = task.result.solutions > 0 ? task.result.level.ToLine() : std::string();
            ++done;
        }
    };
    std::vector<std::thread> threads;
    for (int t = 0; t < std::max(1, jobs); ++t) {
        threads.emplace_back(work);
    }
    while (progress && done.load() < static_cast<int>(tasks.size())) {
        std::this_thread::sleep_for(std::chrono::milliseconds(250));
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        std::fprintf(stderr, "\rgenerate: %d / %d candidate levels, %.0f s ",
                     doneBefore + done.load(), total, seconds);
    }
    for (std::thread& thread : threads) {
        thread.join();
    }
}

struct Candidate {
    std::string line;
    int pieces = 0;
    std::uint64_t solutions = 0;
    std::uint64_t difficulty = 0;
};

double BlockAverage(const std::vector<Candidate>& levels, std::size_t block) {
    double sum = 0;
    const std::size_t end = std::min(levels.size(), (block + 1) * kBlockSize);
    for (std::size_t i = block * kBlockSize; i < end; ++i) {
        sum += static_cast<double>(levels[i].difficulty);
    }
    return sum / static_cast<double>(end - block * kBlockSize);
}

// Where a block is easier than the one before, the two blocks are sorted together by
// difficulty; repeated, this settles with every block at least as hard as the last.
void SettleBlocks(std::vector<Candidate>& levels) {
    const std::size_t blocks = (levels.size() + kBlockSize - 1) / kBlockSize;
    for (int round = 0; round < 10000; ++round) {
        std::size_t b = 1;
        while (b < blocks && BlockAverage(levels, b) >= BlockAverage(levels, b - 1)) {
            ++b;
        }
        if (b >= blocks) {
            return;
        }
        const auto first = levels.begin() + static_cast<long>((b - 1) * kBlockSize);
        const auto last =
            levels.begin() + static_cast<long>(std::min(levels.size(), (b + 1) * kBlockSize));
        std::stable_sort(first, last, [](const Candidate& x, const Candidate& y) {
            return x.difficulty < y.difficulty;
        });
    }
}

// Order within a block leaves its averages alone: the first level moves to the front of its
// block and the last to the back, so the file starts and ends at the ends of its piece range.
void PinEnds(std::vector<Candidate>& levels) {
    if (levels.empty()) {
        return;
    }
    const auto fewer = [](const Candidate& a, const Candidate& b) { return a.pieces < b.pieces; };
    const auto firstBlockEnd =
        levels.begin() + static_cast<long>(std::min<std::size_t>(levels.size(), kBlockSize));
    std::iter_swap(levels.begin(), std::min_element(levels.begin(), firstBlockEnd, fewer));
    const auto lastBlock =
        levels.begin() + static_cast<long>((levels.size() - 1) / kBlockSize * kBlockSize);
    std::iter_swap(levels.end() - 1, std::max_element(lastBlock, levels.end(), fewer));
}

bool ByDifficulty(const Candidate& a, const Candidate& b) {
    return a.difficulty < b.difficulty;
}

// The first block easier on average than the block before it, or 0.
std::size_t EasierBlock(const std::vector<Candidate>& levels) {
    const std::size_t blocks = (levels.size() + kBlockSize - 1) / kBlockSize;
    for (std::size_t b = 1; b < blocks; ++b) {
        if (BlockAverage(levels, b) < BlockAverage(levels, b - 1)) {
            return b;
        }
    }
    return 0;
}

// Levels by piece count, each count's levels from easy to hard; where a block comes out
// easier than the one before, a spare level of the same count replaces the easiest of the
// later block (or the hardest of the earlier one), so piece counts never fall back.
std::vector<Candidate> Order(std::map<int, std::vector<Candidate>>& chosen,
                             std::map<int, std::vector<Candidate>>& spare) {
    const auto build = [&] {
        std::vector<Candidate> levels;
        for (auto& [pieces, group] : chosen) {
            std::stable_sort(group.begin(), group.end(), ByDifficulty);
            levels.insert(levels.end(), group.begin(), group.end());
        }
        return levels;
    };
    const auto swapIn = [&](const Candidate& out, bool harder) {
        std::vector<Candidate>& pool = spare[out.pieces];
        int best = -1;
        for (int i = 0; i < static_cast<int>(pool.size()); ++i) {
            const bool fits =
                harder ? pool[i].difficulty > out.difficulty : pool[i].difficulty < out.difficulty;
            if (fits && (best < 0 || (harder ? pool[i].difficulty < pool[best].difficulty
                                             : pool[i].difficulty > pool[best].difficulty))) {
                best = i;
            }
        }
        if (best < 0) {
            return false;
        }
        std::vector<Candidate>& group = chosen[out.pieces];
        const auto at = std::find_if(group.begin(), group.end(),
                                     [&](const Candidate& c) { return c.line == out.line; });
        std::swap(*at, pool[best]);
        return true;
    };
    std::vector<Candidate> levels = build();
    for (int round = 0; round < 4000; ++round) {
        const std::size_t b = EasierBlock(levels);
        if (b == 0) {
            return levels;
        }
        const auto block = [&](std::size_t index) {
            return std::pair(levels.begin() + static_cast<long>(index * kBlockSize),
                             levels.begin() + static_cast<long>(std::min(
                                                  levels.size(), (index + 1) * kBlockSize)));
        };
        const auto [laterBegin, laterEnd] = block(b);
        const auto [earlierBegin, earlierEnd] = block(b - 1);
        const Candidate easiest = *std::min_element(laterBegin, laterEnd, ByDifficulty);
        const Candidate hardest = *std::max_element(earlierBegin, earlierEnd, ByDifficulty);
        if (!swapIn(easiest, true) && !swapIn(hardest, false)) {
            break;
        }
        levels = build();
    }
    SettleBlocks(levels);
    return levels;
}

std::vector<Candidate> Assemble(const LevelFile& file, const std::vector<Task>& tasks,
                                std::vector<std::string>& notes) {
    std::set<std::string> used;
    std::map<int, std::vector<Candidate>> chosen;
    std::map<int, std::vector<Candidate>> spare;
    // From the top count down, so each count's choice can stay below the next one's.
    const std::map<int, int> counts = CountsOf(file);
    double ceiling = std::numeric_limits<double>::infinity();
    for (auto count = counts.rbegin(); count != counts.rend(); ++count) {
        const int pieces = count->first;
        const int needed = count->second;
        std::vector<Candidate> pool;
        for (const Task& task : tasks) {
            if (task.file == &file && task.pieces == pieces && !task.line.empty() &&
                used.insert(task.line).second) {
                pool.push_back({task.line, pieces, task.result.solutions, task.result.difficulty});
            }
        }
        // Unique levels first, the rest by fewest solutions; among unique ones the easier part
        // of the pool for low piece counts, the harder part for high ones, but none harder than the
        // hardest level of one piece more.
        std::stable_sort(pool.begin(), pool.end(), [](const Candidate& a, const Candidate& b) {
            return a.solutions < b.solutions;
        });
        std::size_t unique = 0;
        while (unique < pool.size() && pool[unique].solutions == 1) {
            ++unique;
        }
        std::size_t offset = 0;
        if (unique >= static_cast<std::size_t>(needed)) {
            std::stable_sort(pool.begin(), pool.begin() + static_cast<long>(unique), ByDifficulty);
            const double t =
                file.maxPieces == file.minPieces
                    ? 0.5
                    : double(pieces - file.minPieces) / (file.maxPieces - file.minPieces);
            offset =
                static_cast<std::size_t>(std::lround(t * static_cast<double>(unique - needed)));
            while (offset > 0 &&
                   static_cast<double>(pool[offset + needed - 1].difficulty) > ceiling) {
                --offset;
            }
        }
        const std::size_t take = std::min(pool.size(), offset + static_cast<std::size_t>(needed));
        const double above = ceiling;
        if (take > offset) {
            ceiling = static_cast<double>(pool[take - 1].difficulty);
        }
        for (std::size_t i = 0; i < pool.size(); ++i) {
            if (i >= offset && i < take) {
                chosen[pieces].push_back(pool[i]);
                if (pool[i].solutions > 1) {
                    notes.push_back(file.name + ": a " + std::to_string(pieces) +
                                    "-piece level has " + std::to_string(pool[i].solutions) +
                                    " solutions");
                }
            } else if (pool[i].solutions == 1 && static_cast<double>(pool[i].difficulty) <= above) {
                spare[pieces].push_back(pool[i]);
            }
        }
    }
    std::vector<Candidate> levels = Order(chosen, spare);
    PinEnds(levels);
    return levels;
}

int UniqueCount(const std::vector<Task>& tasks, const LevelFile* file, int pieces) {
    std::set<std::string> unique;
    for (const Task& task : tasks) {
        if (task.file == file && task.pieces == pieces && task.result.solutions == 1) {
            unique.insert(task.line);
        }
    }
    return static_cast<int>(unique.size());
}

// A few more than needed, so the order by difficulty has some choice.
constexpr int kSearchSpare = 2;

// The finds of earlier long searches (after this run's, with a budget), counted and rated like
// made levels; they come before the made ones.
std::vector<Task> SearchedTasks(const std::vector<const LevelFile*>& files,
                                const GenerateOptions& options, std::vector<std::string>& notes) {
    std::vector<Task> tasks;
    const auto read = [&](const LevelFile* file) {
        std::vector<Task> found;
        const std::vector<std::string> lines = ReadSearched(SearchedFile(options.searched, *file));
        for (std::size_t k = 0; k < lines.size(); ++k) {
            const std::optional<Level> level = Level::FromLine(lines[k]);
            if (!level) {
                continue;
            }
            Task task{file,
                      level->PieceCount(),
                      static_cast<int>(k) - static_cast<int>(lines.size()),
                      {},
                      lines[k]};
            const Puzzle puzzle = Puzzle::Of(*level, file->Rotations());
            task.result.level = *level;
            task.result.solutions = TileCount(puzzle).Count(10'000'000);
            task.result.difficulty = Difficulty(puzzle);
            found.push_back(std::move(task));
        }
        return found;
    };
    const auto until = std::chrono::steady_clock::now() +
                       std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                           std::chrono::duration<double>(options.budgetHours * 3600));
    for (const LevelFile* file : files) {
        std::vector<Task> found = read(file);
        for (const auto& [pieces, needed] : CountsOf(*file)) {
            const int wanted = needed + kSearchSpare - UniqueCount(found, file, pieces);
            if (options.budgetHours <= 0 || !NeedsLongSearch(*file, pieces) || wanted <= 0) {
                continue;
            }
            // Boards numbered from the start time in milliseconds, so no two searches repeat
            // a board.
            const auto firstBoard =
                static_cast<std::uint64_t>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                               std::chrono::system_clock::now().time_since_epoch())
                                               .count());
            const LongSearchReport report =
                LongSearch(*file, pieces, wanted, options.seed, firstBoard, options.jobs, until,
                           SearchedFile(options.searched, *file), options.progress);
            std::uint64_t fewest = 0;
            for (const std::uint64_t count : report.fewest) {
                fewest = fewest == 0 ? count : std::min(fewest, count);
            }
            notes.push_back(file->name + ": long search for " + std::to_string(pieces) +
                            " pieces: " + std::to_string(report.boards) + " boards in " +
                            std::to_string(report.threadSeconds / 3600) + " thread-hours, " +
                            std::to_string(report.found) + " with one solution (fewest " +
                            std::to_string(fewest) + ")");
            found = read(file);
        }
        tasks.insert(tasks.end(), found.begin(), found.end());
    }
    return tasks;
}

} // namespace

GenerateSummary Generate(const GenerateOptions& options) {
    const auto start = std::chrono::steady_clock::now();
    std::vector<const LevelFile*> files;
    for (const LevelFile& file : LevelFiles()) {
        if (options.only.empty() ||
            std::find(options.only.begin(), options.only.end(), file.name) != options.only.end()) {
            files.push_back(&file);
        }
    }
    GenerateSummary summary;
    std::vector<Task> all = SearchedTasks(files, options, summary.notes);
    std::vector<Task> tasks;
    std::map<std::pair<const LevelFile*, int>, int> nextIndex;
    for (const LevelFile* file : files) {
        for (const auto& [pieces, needed] : CountsOf(*file)) {
            if (UniqueCount(all, file, pieces) >= needed) {
                continue;
            }
            const int pool = PoolSize(*file, pieces, needed);
            for (int k = 0; k < pool; ++k) {
                tasks.push_back({file, pieces, k, {}, {}});
            }
            nextIndex[{file, pieces}] = pool;
        }
    }
    int done = 0;
    for (int round = 0; !tasks.empty() && round < 6; ++round) {
        int total = done + static_cast<int>(tasks.size());
        RunTasks(tasks, options, done, total, start);
        done += static_cast<int>(tasks.size());
        all.insert(all.end(), tasks.begin(), tasks.end());
        tasks.clear();
        // Small boards can come out twice; top up any count with too few distinct levels.
        for (const LevelFile* file : files) {
            for (const auto& [pieces, needed] : CountsOf(*file)) {
                std::set<std::string> distinct;
                for (const Task& task : all) {
                    if (task.file == file && task.pieces == pieces && !task.line.empty()) {
                        distinct.insert(task.line);
                    }
                }
                const int missing = needed - static_cast<int>(distinct.size());
                int& index = nextIndex[{file, pieces}];
                for (int k = 0; k < missing * 2; ++k) {
                    tasks.push_back({file, pieces, index++, {}, {}});
                }
            }
        }
    }
    // Later rounds come after earlier ones, so the pools see tasks in seed order.
    std::stable_sort(all.begin(), all.end(),
                     [](const Task& a, const Task& b) { return a.index < b.index; });
    if (options.progress) {
        std::fprintf(stderr, "\n");
    }
    std::filesystem::create_directories(options.directory);
    for (const LevelFile* file : files) {
        const std::vector<Candidate> levels = Assemble(*file, all, summary.notes);
        std::ofstream out(options.directory / (file->name + ".txt"), std::ios::binary);
        for (const Candidate& level : levels) {
            out << level.line << '\n';
        }
        ++summary.files;
        summary.levels += static_cast<int>(levels.size());
    }
    return summary;
}

} // namespace hex::levels
