#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <tuple>
#include <vector>

namespace hex::soak {

// A level of one of the families: 'n' normal, 'r' rotate, 'd' daily (mode 26 to 28, the
// level id the daily counter's).
struct LevelKey {
    char family = 'n';
    int mode = 1;
    int level = 1;
    auto operator<=>(const LevelKey&) const = default;
};
std::string ToText(const LevelKey& key);

// Frame work of one level as counts in buckets 10 % wide (bucket i: 1.1^i microseconds on).
struct FrameHistogram {
    static constexpr int kBuckets = 200;
    std::vector<std::uint32_t> counts = std::vector<std::uint32_t>(kBuckets, 0);
    void Add(double microseconds);
    void Merge(const FrameHistogram& other);
    // The value below which `share` (0 to 1) of the frames lie; 0 when there are none.
    double Quantile(double share) const;
    std::uint64_t Total() const;
    std::string Encode() const;
    static FrameHistogram Decode(const std::string& text);
};

// What one won level cost: written by the player when the win has been recorded.
struct LevelStat {
    LevelKey key;
    FrameHistogram frames;
    std::int64_t rssKb = 0;
    std::int64_t saveBytes = 0;
    // Store writes since the previous level of the same process; -1 for the first level
    // after a start, whose count holds the start-up's own writes.
    int writes = -1;
    int day = 0; // the login day it was won on
    // What the scene held at the record: objects, running tweens and routines.
    int objects = 0, tweens = 0, routines = 0;
};

// Everything the player has said, one line each, kept by the parent in a file beside the
// save. The player reads it at each start to know what the save must hold.
//   goto D | day D | won KEY | ack KEY | lostwin KEY | lost KEY | wallet DIAMONDS HINTS
//   unlock MODE WAITED_LEVELS WAITED_DAYS DIAMONDS_BEFORE LEVELS_WON DAY | hint | stat KEY FRAMES
//   RSS SAVE WRITES start | walletdiff D H | note TEXT | stuck TEXT | done | stopped
// and the parent's own: plan HOW FRAME WON WON_FRAMES DELAY_US, kill HOW TORN (TORN 1 when the kill
// cut a write of the store). KEY is "F MODE LEVEL".
struct Journal {
    int day = 0;              // the last day whose login step was seen
    int clockDay = 0;         // the last day the player moved its clock to
    int levelsToday = 0;      // normal and rotate wins acknowledged on that day
    std::set<LevelKey> acked; // wins the game had recorded when the player said so
    // Daily wins acknowledged since the last day line: the daily ids come round again after
    // 210 days, so only the ones of today say what the tasks of today must hold.
    std::set<LevelKey> dailyToday;
    std::set<LevelKey> pending;                   // wins seen on the board and not yet recorded
    std::vector<LevelKey> lost;                   // acknowledged wins a later start did not find
    std::vector<LevelKey> lostBeforeResult;       // wins killed between the board and the record
    std::optional<std::pair<int, int>> wallet;    // diamonds, hints last seen at rest
    std::vector<std::pair<int, int>> walletDiffs; // at a start, against the last seen
    std::set<int> unlockedRotate;
    struct Unlock {
        int mode, waitedLevels, waitedDays, diamondsBefore, levelsWon, day;
    };
    std::vector<Unlock> unlocks;
    std::vector<LevelStat> stats;
    std::vector<std::string> notes;
    struct Kill {
        std::string how;
        bool tornWrite;
    };
    std::vector<Kill> kills;
    std::vector<std::pair<int, int>> wallets; // every wallet line, in order
    int starts = 0;
    int hints = 0;
    bool done = false;
    std::optional<std::string> stuck;

    // One line as the player wrote it; false when it is not one of the above.
    bool Apply(const std::string& line);
    // `withStats` false leaves the level numbers out (the player needs the rest only, and
    // keeping them would make its own memory grow with the run).
    static Journal Read(const std::string& path, bool withStats = true);
};

} // namespace hex::soak
