/*
 * Turns the journal of a soak run into a Markdown report and a PNG chart. Buckets groups the
 * per-level stats into runs of consecutive levels, and both outputs draw on that grouping:
 * ReportText builds it for its own table, while WriteChart takes buckets its caller has made.
 * ReportText returns its text as a string and leaves storing it to the caller; WriteChart draws
 * through Plot and saves the image itself. The journal is only read, so the functions keep no
 * state between calls.
 */
#include "soak/Report.h"

#include "platform/engine/backend/sdl/SdlImage.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <map>

namespace hex::soak {

namespace {

// The starting amounts and the unlock price feed the "earned" columns, which are worked out rather
// than recorded. They have to match what the game really gives and charges, or those columns come
// out wrong.
constexpr int kStartDiamonds = 5;
constexpr int kStartHints = 5;
constexpr int kUnlockCost = 60;
// The report text below spells out 1700 by itself, so a change here needs that sentence changed
// too.
constexpr int kLastNormalModeStars = 1700;
// When this font can't be opened the chart is still drawn and saved, but without any labels.
constexpr const char* kFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

// Formats with a fixed number of decimals, so 12.345 gives "12.3" by default and "12" with none.
std::string Fixed(double value, int decimals = 1) {
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return text;
}

// Lists at most `most` keys and marks a cut with an ellipsis: 14 keys show 12 and then the mark,
// while exactly 12 show no mark. An empty list reads "none", so the brackets around it in the
// report are never blank.
std::string Keys(const std::vector<LevelKey>& keys, std::size_t most = 12) {
    std::string text;
    for (std::size_t i = 0; i < keys.size() && i < most; ++i)
        text += (i ? ", " : "") + std::string("`") + ToText(keys[i]) + "`";
    if (keys.size() > most)
        text += ", …";
    return text.empty() ? "none" : text;
}

} // namespace

// Cuts the stats, in journal order, into groups of `size` levels; the last group holds what is
// left. With size 100 and 250 stats the groups are 1-100, 101-200 and 201-250. Each figure is
// brought up to date after every level, so a short last group needs no finishing step.
std::vector<Bucket> Buckets(const Journal& journal, int size) {
    std::vector<Bucket> buckets;
    FrameHistogram frames;
    int writes = 0, writeLevels = 0;
    for (std::size_t i = 0; i < journal.stats.size(); ++i) {
        const LevelStat& stat = journal.stats[i];
        if (buckets.empty() || buckets.back().levels == size) {
            // Level numbers count from 1 while the index counts from 0. The histogram and the
            // write totals start afresh here, otherwise earlier groups would leak into this one.
            buckets.push_back(Bucket{static_cast<int>(i) + 1});
            frames = FrameHistogram();
            writes = writeLevels = 0;
        }
        Bucket& bucket = buckets.back();
        ++bucket.levels;
        // The quantiles come from the merged frames of the whole group, because averaging the p99
        // of single levels would not give the p99 of the group.
        frames.Merge(stat.frames);
        bucket.frameP50 = frames.Quantile(0.5);
        bucket.frameP99 = frames.Quantile(0.99);
        // Memory keeps the peak of the group, while the save size below keeps the value of its
        // last level.
        bucket.rssMb = std::max(bucket.rssMb, static_cast<double>(stat.rssKb) / 1024);
        bucket.saveKb = static_cast<double>(stat.saveBytes) / 1024;
        // A negative count means there is no figure for that level, so it is left out of both the
        // sum and the divisor: 4, -1 and 6 give 10 / 2 = 5 writes a level.
        if (stat.writes >= 0) {
            writes += stat.writes;
            ++writeLevels;
        }
        bucket.writesPerLevel = writeLevels ? static_cast<double>(writes) / writeLevels : 0;
        bucket.lastDay = stat.day;
    }
    return buckets;
}

// Builds the report from top to bottom as Markdown. The empty lines matter: a table needs one
// before it to be read as a table, and each row must have as many cells as its header.
std::string ReportText(const Journal& journal, const RunFacts& facts) {
    std::string r;
    const auto line = [&r](const std::string& text) { r += text + "\n"; };
    int won[3] = {0, 0, 0}; // normal, rotate, daily
    // Any family other than 'n' and 'r' is counted as daily.
    for (const LevelKey& key : journal.acked)
        ++won[key.family == 'n' ? 0 : key.family == 'r' ? 1 : 2];
    std::map<std::string, int> killsBy;
    int torn = 0;
    for (const auto& kill : journal.kills) {
        ++killsBy[kill.how];
        torn += kill.tornWrite ? 1 : 0;
    }

    line("# The whole game played through, with kills");
    line("");
    line("Made by `" + facts.command + "` (seed " + std::to_string(facts.seed) + ").");
    line("");
    line("## The run");
    line("");
    line("| | |");
    line("| --- | --- |");
    // "done" wins over "stuck" when the journal holds both; with neither, the run ended without a
    // last word and is shown as cut off.
    line("| ended | " +
         std::string(journal.done    ? "done"
                     : journal.stuck ? "stuck: " + *journal.stuck
                                     : "cut off") +
         " |");
    line("| wall time | " + Fixed(facts.seconds / 60) + " min |");
    line("| levels won | " + std::to_string(journal.acked.size()) + " (normal " +
         std::to_string(won[0]) + " of 1920, rotate " + std::to_string(won[1]) +
         " of 1920, daily " + std::to_string(won[2]) + " of 630; goal " +
         std::to_string(facts.levelGoal) + ") |");
    line("| days played | " + std::to_string(journal.day) + " |");
    line("| starts | " + std::to_string(journal.starts) + " |");
    // This list has to be built before the in-write row, since looking up "in-write" there with []
    // adds a zero entry when no such kill took place.
    std::string kinds;
    for (const auto& [how, count] : killsBy)
        kinds += (kinds.empty() ? "" : ", ") + how + " " + std::to_string(count);
    line("| SIGKILLs | " + std::to_string(journal.kills.size()) + " of " +
         std::to_string(facts.killsAsked) + " asked (" + kinds + ") |");
    line("| kills inside a store write or sync call (in-write) | " +
         std::to_string(killsBy["in-write"]) + ", of which " + std::to_string(torn) +
         " left an uncommitted log tail |");
    line("| starts that crashed | " + std::to_string(facts.crashes) + " |");
    line("");
    line("## What the save kept");
    line("");
    line("- Acknowledged wins lost after a kill: " + std::to_string(journal.lost.size()) + " (" +
         Keys(journal.lost) + ").");
    line("- Wins killed between the full board and their record (not yet acknowledged; the "
         "game records a win when the result shows): " +
         std::to_string(journal.lostBeforeResult.size()) + " (" + Keys(journal.lostBeforeResult) +
         ").");
    // A start can count on both sides: one with 2 more diamonds and 1 hint fewer adds to "more"
    // and to "less", so the two numbers may sum to more than the number of starts.
    int walletUp = 0, walletDown = 0;
    for (const auto& [diamonds, hints] : journal.walletDiffs) {
        walletUp += (diamonds > 0 || hints > 0) ? 1 : 0;
        walletDown += (diamonds < 0 || hints < 0) ? 1 : 0;
    }
    line("- Starts whose wallet differed from the last one seen: " +
         std::to_string(journal.walletDiffs.size()) + " (" + std::to_string(walletUp) +
         " with more, from a reward written just before the kill; " + std::to_string(walletDown) +
         " with less).");
    for (const auto& note : journal.notes)
        line("- " + note);
    line("");

    // With no wallet in the journal the starting amounts stand in, so the change in the wallet is
    // zero and earned equals spent.
    const int diamondsNow = journal.wallet ? journal.wallet->first : kStartDiamonds;
    const int hintsNow = journal.wallet ? journal.wallet->second : kStartHints;
    const int diamondsSpent = static_cast<int>(journal.unlocks.size()) * kUnlockCost;
    line("## The economy (no videos, no purchases, no shares, no ratings)");
    line("");
    line("| | start | earned | spent | at the end |");
    line("| --- | --- | --- | --- | --- |");
    line("| stars | 0 | " + std::to_string(won[0] + won[1]) + " | 0 | " +
         std::to_string(won[0] + won[1]) + " |");
    // Earned is the change in the wallet plus what was spent. Ending on 12 diamonds after 3
    // unlocks gives 12 - 5 + 180 = 187 earned. The hints row works the same way, with the hints
    // used as the spending.
    line("| diamonds | " + std::to_string(kStartDiamonds) + " | " +
         std::to_string(diamondsNow - kStartDiamonds + diamondsSpent) + " | " +
         std::to_string(diamondsSpent) + " | " + std::to_string(diamondsNow) + " |");
    line("| hints | " + std::to_string(kStartHints) + " | " +
         std::to_string(hintsNow - kStartHints + journal.hints) + " | " +
         std::to_string(journal.hints) + " | " + std::to_string(hintsNow) + " |");
    line("");
    line("Rotate modes bought with diamonds (mode 1 is open from the start): the wait is from "
         "the moment the open rotate modes were all won to the purchase.");
    line("");
    line("| mode | levels won then | day | waited levels | waited days | diamonds then |");
    line("| --- | --- | --- | --- | --- | --- |");
    for (const auto& u : journal.unlocks)
        line("| " + std::to_string(u.mode) + " | " + std::to_string(u.levelsWon) + " | " +
             std::to_string(u.day) + " | " + std::to_string(u.waitedLevels) + " | " +
             std::to_string(u.waitedDays) + " | " + std::to_string(u.diamondsBefore) + " |");
    line("");
    // Walks the stats in order to find the win that brought the 1700th normal star, at one star a
    // win. The && raises the count for normal levels only, and the equality test holds just once.
    // The level number kept is the place among all families, not among normal levels.
    int normalStars = 0;
    std::optional<std::pair<int, int>> lastNormalOpen;
    for (std::size_t i = 0; i < journal.stats.size(); ++i)
        if (journal.stats[i].key.family == 'n' && ++normalStars == kLastNormalModeStars)
            lastNormalOpen = std::pair{static_cast<int>(i) + 1, journal.stats[i].day};
    const auto at = [](const std::optional<std::pair<int, int>>& when) {
        return when ? "after " + std::to_string(when->first) + " levels, on day " +
                          std::to_string(when->second)
                    : std::string("not reached");
    };
    line("- Every normal mode open (1700 normal stars): " + at(lastNormalOpen) + ".");
    std::optional<std::pair<int, int>> lastRotateOpen;
    // The last purchase is taken as the moment everything was open, which holds only when exactly
    // 24 were bought; with any other count the line says "not reached".
    if (journal.unlocks.size() == 24)
        lastRotateOpen = std::pair{journal.unlocks.back().levelsWon, journal.unlocks.back().day};
    line("- Every rotate mode open (24 bought): " + at(lastRotateOpen) + ".");
    // Ends as the day of the last daily level in the stats, or 0 when there is none.
    int dailyDone = 0;
    for (const auto& stat : journal.stats)
        if (stat.key.family == 'd')
            dailyDone = stat.day;
    line("- Daily levels: " + std::to_string(won[2]) + " of 630 won, the last on day " +
         std::to_string(dailyDone) + ".");
    line("");

    const auto buckets = Buckets(journal);
    line("## Per 100 levels");
    line("");
    line("Frame work is the time of one engine step in the headless host (microseconds).");
    line("");
    line("| levels | last day | frame p50 µs | frame p99 µs | memory MB | save KB | writes a level "
         "|");
    line("| --- | --- | --- | --- | --- | --- | --- |");
    for (const Bucket& b : buckets)
        line("| " + std::to_string(b.firstLevel) + "-" +
             std::to_string(b.firstLevel + b.levels - 1) + " | " + std::to_string(b.lastDay) +
             " | " + Fixed(b.frameP50, 0) + " | " + Fixed(b.frameP99, 0) + " | " + Fixed(b.rssMb) +
             " | " + Fixed(b.saveKb) + " | " + Fixed(b.writesPerLevel, 2) + " |");
    line("");
    // Three groups are the least that leave two different ones to compare once the first is
    // skipped; with two, the second would be compared with itself.
    if (buckets.size() >= 3) {
        const Bucket& first = buckets[1]; // the first hundred holds the start-up
        const Bucket& last = buckets.back();
        line("Growth from levels " + std::to_string(first.firstLevel) + "-" +
             std::to_string(first.firstLevel + first.levels - 1) + " to the last hundred:");
        line("");
        const auto growth = [&](const char* what, double from, double to) {
            // A start of zero gives ratio 0 instead of a division by zero. The mark needs more
            // than 1.25: from 2.0 to 2.5 is exactly 1.25 and passes as flat, 2.6 does not.
            const double ratio = from > 0 ? to / from : 0;
            line(std::string("- ") + what + ": " + Fixed(from) + " → " + Fixed(to) + " (×" +
                 Fixed(ratio, 2) + ")" + (ratio > 1.25 ? " — not flat" : ""));
        };
        growth("frame p50 µs", first.frameP50, last.frameP50);
        growth("frame p99 µs", first.frameP99, last.frameP99);
        growth("memory MB", first.rssMb, last.rssMb);
        growth("save KB", first.saveKb, last.saveKb);
        growth("writes a level", first.writesPerLevel, last.writesPerLevel);
    }
    return r;
}

namespace {

// A tiny plotter over an SDL surface: panels of lines, labelled with the system font.
class Plot {
public:
    // The library is started only if it isn't running yet, so a second chart in the same process
    // doesn't start it again. A missing surface is reported through Ok, and a missing font only
    // silences Text.
    Plot(int width, int height)
        : surface(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888)) {
        if (surface)
            SDL_FillRect(surface, nullptr, 0xffffffff);
        if (TTF_WasInit() || TTF_Init() == 0)
            font = TTF_OpenFont(kFont, 13);
    }
    ~Plot() {
        if (font)
            TTF_CloseFont(font);
        if (surface)
            SDL_FreeSurface(surface);
    }
    // Must be checked before any drawing, because Pixel and Panel use the surface without testing
    // it.
    bool Ok() const { return surface != nullptr; }
    SDL_Surface* Surface() { return surface; }

    // Drops points outside the image, so callers needn't clip. The pitch is in bytes and a pixel
    // takes 4, hence the division: with a pitch of 4800, point (10, 2) is at index 2 * 4800 / 4 +
    // 10 = 2410.
    void Pixel(int x, int y, std::uint32_t colour) {
        if (x >= 0 && y >= 0 && x < surface->w && y < surface->h)
            static_cast<std::uint32_t*>(surface->pixels)[y * surface->pitch / 4 + x] = colour;
    }
    void Line(double x0, double y0, double x1, double y1, std::uint32_t colour) {
        // One step more than the longer side keeps neighbouring points at most a pixel apart, so
        // steep lines have no gaps. It also keeps steps at 1 or more, so a line of no length
        // doesn't divide by zero.
        const int steps = static_cast<int>(std::max(std::abs(x1 - x0), std::abs(y1 - y0))) + 1;
        for (int i = 0; i <= steps; ++i) {
            const double t = static_cast<double>(i) / steps;
            const int x = static_cast<int>(std::lround(x0 + (x1 - x0) * t));
            const int y = static_cast<int>(std::lround(y0 + (y1 - y0) * t));
            Pixel(x, y, colour);
            // The second pixel below thickens flat and sloping lines; upright ones stay one pixel
            // wide.
            Pixel(x, y + 1, colour);
        }
    }
    void Text(const std::string& text, int x, int y, std::uint32_t colour = 0xff202020) {
        if (!font || text.empty())
            return;
        // The casts keep the low byte after each shift, so 0xffd62728 becomes d6, 27 and 28. The
        // alpha byte of the colour is ignored and the text is opaque.
        const SDL_Color c{static_cast<Uint8>(colour >> 16), static_cast<Uint8>(colour >> 8),
                          static_cast<Uint8>(colour), 255};
        if (SDL_Surface* rendered = TTF_RenderUTF8_Blended(font, text.c_str(), c)) {
            SDL_Rect at{x, y, rendered->w, rendered->h};
            SDL_BlitSurface(rendered, nullptr, surface, &at);
            SDL_FreeSurface(rendered);
        }
    }

    // One curve: its legend name, its colour and the function that picks its figure out of a
    // bucket.
    struct Series {
        std::string name;
        std::uint32_t colour;
        std::function<double(const Bucket&)> value;
    };
    // Draws the axes, the grid, the legend and then the curves. All series in a panel share one
    // vertical scale that starts at zero, so p50 and p99 can be compared by eye.
    void Panel(const std::vector<Bucket>& buckets, int top, int height, const std::string& title,
               const std::vector<Series>& series) {
        const int left = 70, right = surface->w - 20;
        double high = 0;
        for (const auto& s : series)
            for (const auto& b : buckets)
                high = std::max(high, s.value(b));
        // Leaves 15% of room above the highest value, so a peak of 200 gives a scale up to about
        // 230. When there is nothing above zero the scale is 1, which keeps the divisions by it
        // valid.
        high = high <= 0 ? 1 : high * 1.15;
        const int bottom = top + height;
        Line(left, top, left, bottom, 0xff808080);
        Line(left, bottom, right, bottom, 0xff808080);
        for (int g = 1; g <= 4; ++g) {
            const int y = bottom - height * g / 4;
            for (int x = left; x < right; x += 6)
                Pixel(x, y, 0xffd0d0d0);
            Text(Fixed(high * g / 4, high < 10 ? 1 : 0), 8, y - 8, 0xff606060);
        }
        Text(title, left + 8, top - 2);
        // Widths are guessed from the length rather than measured, at 7 pixels a byte for the
        // title and 10 for a name. The length is in bytes, so "µ" counts twice: "frame work, µs"
        // is 15 bytes and its legend starts at 70 + 8 + 105 + 40 = 223.
        int legend = left + 8 + 14 * static_cast<int>(title.size()) / 2 + 40;
        for (const auto& s : series) {
            Text(s.name, legend, top - 2, s.colour);
            legend += 10 * static_cast<int>(s.name.size()) + 30;
        }
        // One past the last level, so the middle of every group falls inside the panel. With 250
        // levels it is 251, and group 101-200 sits at 151 / 251 of the width.
        const int last = buckets.empty() ? 1 : buckets.back().firstLevel + buckets.back().levels;
        const auto xOf = [&](const Bucket& b) {
            return left + (right - left) * static_cast<double>(b.firstLevel + b.levels / 2) / last;
        };
        for (const auto& s : series)
            for (std::size_t i = 1; i < buckets.size(); ++i)
                Line(xOf(buckets[i - 1]), bottom - height * s.value(buckets[i - 1]) / high,
                     xOf(buckets[i]), bottom - height * s.value(buckets[i]) / high, s.colour);
        for (int tick = 0; tick <= 10; ++tick) {
            const double x = left + (right - left) * tick / 10.0;
            Line(x, bottom, x, bottom + 4, 0xff808080);
            // Labels are whole numbers rounded down: with last at 251 the middle tick reads 125.
            Text(std::to_string(last * tick / 10), static_cast<int>(x) - 12, bottom + 5,
                 0xff606060);
        }
    }

private:
    SDL_Surface* surface = nullptr;
    TTF_Font* font = nullptr;
};

} // namespace

// Stacks four panels 240 pixels apart, with tops at 50, 290, 530 and 770. The last one ends at
// 940, which leaves room for its tick labels in the 1000 pixels of height; another panel needs a
// taller image. Returns false when the surface can't be made or the file can't be saved.
bool WriteChart(const std::vector<Bucket>& buckets, const std::filesystem::path& png) {
    Plot plot(1200, 1000);
    if (!plot.Ok())
        return false;
    plot.Text("Per 100 won levels (x: levels won)", 70, 8);
    // The gap has to hold the tick labels of one panel and the title of the next.
    const int height = 170, gap = 70;
    int top = 50;
    plot.Panel(buckets, top, height, "frame work, µs",
               {{"p50", 0xff1f77b4, [](const Bucket& b) { return b.frameP50; }},
                {"p99", 0xffd62728, [](const Bucket& b) { return b.frameP99; }}});
    top += height + gap;
    plot.Panel(buckets, top, height, "process memory, MB",
               {{"resident", 0xff2ca02c, [](const Bucket& b) { return b.rssMb; }}});
    top += height + gap;
    plot.Panel(buckets, top, height, "save file, KB",
               {{"prefs.db + log", 0xff9467bd, [](const Bucket& b) { return b.saveKb; }}});
    top += height + gap;
    plot.Panel(buckets, top, height, "store writes a level",
               {{"commits", 0xffff7f0e, [](const Bucket& b) { return b.writesPerLevel; }}});
    return engine::ImgSavePng(plot.Surface(), png.c_str()) == 0;
}

} // namespace hex::soak
