/*
 * Rebuilds the state of a soak run by replaying its text journal. Read feeds the lines in order to
 * Apply, which picks a branch by the first word and updates the sets, counters and histories.
 * Order matters, since day, acknowledgement and loss lines change what later lines mean. Frame
 * times travel inside stat lines as histograms with logarithmic buckets, packed by Encode and
 * unpacked by Decode.
 */
#include "soak/Journal.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>

namespace hex::soak {

// Gives the three fields in the order ReadKey takes them, such as "d 2 15".
std::string ToText(const LevelKey& key) {
    return std::string(1, key.family) + " " + std::to_string(key.mode) + " " +
           std::to_string(key.level);
}

namespace {

// Each bucket's upper edge is 1.1 times its lower one, so precision is relative: about 5 percent
// either side of the middle.
constexpr double kBucketStep = 1.1;

std::optional<LevelKey> ReadKey(std::istringstream& in) {
    LevelKey key;
    if (in >> key.family >> key.mode >> key.level)
        return key;
    return std::nullopt;
}

} // namespace

// Bucket i starts at 1.1 to the power i: for 1000 the logarithms' ratio is about 72.5, giving
// bucket 72 if there are that many. Times below 1 go to bucket 0, as their logarithm would give a
// negative index, and very long ones share the last bucket.
void FrameHistogram::Add(double microseconds) {
    int bucket =
        microseconds < 1 ? 0 : static_cast<int>(std::log(microseconds) / std::log(kBucketStep));
    counts[static_cast<std::size_t>(std::min(bucket, kBuckets - 1))] += 1;
}

void FrameHistogram::Merge(const FrameHistogram& other) {
    for (std::size_t i = 0; i < counts.size(); ++i)
        counts[i] += other.counts[i];
}

// Summed in 64 bits, as the 32-bit counters together may exceed what one of them holds.
std::uint64_t FrameHistogram::Total() const {
    std::uint64_t total = 0;
    for (std::uint32_t c : counts)
        total += c;
    return total;
}

double FrameHistogram::Quantile(double share) const {
    const std::uint64_t total = Total();
    if (total == 0)
        return 0;
    const double wanted = share * static_cast<double>(total);
    std::uint64_t seen = 0;
    for (std::size_t i = 0; i < counts.size(); ++i) {
        seen += counts[i];
        if (static_cast<double>(seen) >= wanted)
            // The middle of the bucket.
            return std::pow(kBucketStep, static_cast<double>(i) + 0.5);
    }
    return std::pow(kBucketStep, kBuckets);
}

// Writes only the buckets in use, such as "10:3,20:1". An empty histogram becomes "-", because a
// stat line is split at blanks and an empty field would shift those after it.
std::string FrameHistogram::Encode() const {
    std::string text;
    for (std::size_t i = 0; i < counts.size(); ++i)
        if (counts[i] != 0)
            text += (text.empty() ? "" : ",") + std::to_string(i) + ":" + std::to_string(counts[i]);
    return text.empty() ? "-" : text;
}

FrameHistogram FrameHistogram::Decode(const std::string& text) {
    FrameHistogram histogram;
    std::istringstream in(text);
    std::string pair;
    while (std::getline(in, pair, ',')) {
        const auto colon = pair.find(':');
        // This also covers "-", which therefore decodes to an empty histogram.
        if (colon == std::string::npos)
            continue;
        const int bucket = std::stoi(pair.substr(0, colon));
        if (bucket >= 0 && bucket < kBuckets)
            histogram.counts[static_cast<std::size_t>(bucket)] +=
                static_cast<std::uint32_t>(std::stoul(pair.substr(colon + 1)));
    }
    return histogram;
}

// Returns false for a blank line, an unknown word or fields that do not parse.
bool Journal::Apply(const std::string& line) {
    std::istringstream in(line);
    std::string word;
    if (!(in >> word))
        return false;
    if (word == "goto") {
        if (!(in >> clockDay))
            return false;
    } else if (word == "day") {
        int next = 0;
        if (!(in >> next))
            return false;
        // A repeated line for the same day keeps the day's counts; only a change of day resets
        // them.
        if (next != day) {
            levelsToday = 0;
            dailyToday.clear();
        }
        day = next;
        // The clock may run ahead of the day played but not behind it: after "goto 9", "day 7"
        // leaves it at 9.
        clockDay = std::max(clockDay, day);
    } else if (word == "won") {
        const auto key = ReadKey(in);
        if (!key)
            return false;
        // A win already acknowledged does not become pending again, so no key is in both sets.
        if (!acked.contains(*key))
            pending.insert(*key);
    } else if (word == "ack") {
        const auto key = ReadKey(in);
        if (!key)
            return false;
        pending.erase(*key);
        if (key->family == 'd')
            dailyToday.insert(*key);
        // The insertion succeeds only for a key not yet acknowledged, so a repeated line is not
        // counted twice. Family 'd' is tracked in dailyToday instead.
        if (acked.insert(*key).second && key->family != 'd')
            ++levelsToday;
    } else if (word == "lostwin" || word == "lost") {
        const auto key = ReadKey(in);
        if (!key)
            return false;
        pending.erase(*key);
        (word == "lost" ? lost : lostBeforeResult).push_back(*key);
        if (word == "lost" && acked.erase(*key) && key->family != 'd')
            --levelsToday;
    } else if (word == "wallet" || word == "walletdiff") {
        int diamonds = 0, hintsOwned = 0;
        if (!(in >> diamonds >> hintsOwned))
            return false;
        // Only "wallet" replaces the current balance; "walletdiff" is just recorded.
        if (word == "wallet") {
            wallet = {diamonds, hintsOwned};
            wallets.emplace_back(diamonds, hintsOwned);
        } else
            walletDiffs.emplace_back(diamonds, hintsOwned);
    } else if (word == "unlock") {
        Unlock unlock{};
        if (!(in >> unlock.mode >> unlock.waitedLevels >> unlock.waitedDays >>
              unlock.diamondsBefore >> unlock.levelsWon >> unlock.day))
            return false;
        // Only the first unlock of a mode is listed.
        if (unlockedRotate.insert(unlock.mode).second)
            unlocks.push_back(unlock);
    } else if (word == "stat") {
        LevelStat stat;
        const auto key = ReadKey(in);
        std::string frames;
        if (!key || !(in >> frames >> stat.rssKb >> stat.saveBytes >> stat.writes >> stat.objects >>
                      stat.tweens >> stat.routines))
            return false;
        stat.key = *key;
        // The line carries no day of its own, so it belongs to the latest "day" line before it.
        stat.day = day;
        stat.frames = FrameHistogram::Decode(frames);
        stats.push_back(std::move(stat));
    } else if (word == "hint") {
        ++hints;
    } else if (word == "start") {
        ++starts;
    } else if (word == "note" || word == "stuck") {
        std::string rest;
        std::getline(in, rest);
        // Drops just the blank that separates the word from its text.
        if (!rest.empty() && rest.front() == ' ')
            rest.erase(0, 1);
        if (word == "stuck")
            stuck = rest;
        else
            notes.push_back(rest);
    } else if (word == "kill") {
        Kill kill;
        int torn = 0;
        if (!(in >> kill.how >> torn))
            return false;
        kill.tornWrite = torn != 0;
        kills.push_back(kill);
    } else if (word == "stopped" || word == "plan") {
    } else if (word == "done") {
        done = true;
    } else {
        // "stopped" and "plan" have an empty branch above so that they count as known words though
        // they change nothing.
        return false;
    }
    return true;
}

// Lines that Apply refuses are passed over and reading goes on. A file that cannot be opened gives
// an empty journal, and without withStats the stat lines are not even parsed.
Journal Journal::Read(const std::string& path, bool withStats) {
    Journal journal;
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line))
        if (withStats || line.rfind("stat ", 0) != 0)
            journal.Apply(line);
    return journal;
}

} // namespace hex::soak
