#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace hex::engine {

// One instant broken into calendar fields, local or UTC.
struct CalendarTime {
    int year = 1970;
    int month = 1;     // 1 to 12
    int day = 1;       // day of the month, 1 to 31
    int hour = 0;      // 0 to 23
    int minute = 0;    // 0 to 59
    int second = 0;    // 0 to 60 (leap second)
    int dayOfWeek = 4; // 0 = Sunday
    int dayOfYear = 1; // 1 to 366

    constexpr bool operator==(const CalendarTime&) const = default;
};

// The game's wall clock. Real time by default; tests fix it or move it, and `--clock`
// starts it at a chosen local time from which it runs on with real time.
class Clock {
public:
    using TimePoint = std::chrono::system_clock::time_point;

    TimePoint Now() const;
    // Whole seconds since the Unix epoch (UTC), fraction dropped.
    std::int64_t UnixSeconds() const;
    CalendarTime Local() const { return ToLocal(Now()); }
    CalendarTime Utc() const { return ToUtc(Now()); }

    void UseRealTime();
    // Stands still at `instant` until moved by Advance.
    void SetFixed(TimePoint instant);
    // Reads `instant` now and runs on with real (monotonic) time from here.
    void StartAt(TimePoint instant);
    // StartAt for a local time written as text (see ParseLocalIso); false and a log line
    // when the text is not a valid local time, leaving the clock as it was.
    bool StartAtLocal(std::string_view isoLocalTime);
    // Moves the clock forwards (or backwards for negative seconds) in every mode;
    // in real mode it becomes a clock started at the moved instant.
    void Advance(double seconds);
    bool IsReal() const { return mode == Mode::Real; }

    static TimePoint FromUnixSeconds(std::int64_t seconds);
    static CalendarTime ToLocal(TimePoint instant);
    static CalendarTime ToUtc(TimePoint instant);
    // The years a time point can hold (nanoseconds from 1970 in 64 bits reach from
    // September 1677 to April 2262).
    static constexpr int kFirstYear = 1678;
    static constexpr int kLastYear = 2261;

    // "YYYY-MM-DD", "YYYY-MM-DDTHH:MM" or "YYYY-MM-DDTHH:MM:SS" (a space may stand for
    // the T), read in the local time zone, years kFirstYear to kLastYear. No zone designators.
    static std::optional<TimePoint> ParseLocalIso(std::string_view text);
    // "YYYY-MM-DDTHH:MM:SS" in the local time zone; ParseLocalIso reads it back.
    static std::string FormatLocalIso(TimePoint instant);

private:
    enum class Mode { Real, Fixed, Running };

    Mode mode = Mode::Real;
    TimePoint base;                                  // Fixed: the instant; Running: the start
    std::chrono::steady_clock::time_point startedAt; // Running: when `base` was read
};

} // namespace hex::engine
