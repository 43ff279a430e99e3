/*
 * Checks the clock in its three modes, real, fixed and started at a given local time, and its
 * conversions between time points, calendar fields and text. Fixed times make most results exact;
 * tests on running time accept a few seconds of drift. Local results depend on the process-wide TZ
 * variable, so a test that needs a zone creates a ScopedTimeZone before it parses or reads local
 * time.
 */
#include "platform/engine/services/Clock.h"

#include "platform/engine/services/Log.h"

#include <cstdlib>
#include <ctime>
#include <gtest/gtest.h>
#include <optional>
#include <string>

namespace hex::engine {
namespace {

using namespace std::chrono_literals;

// Sets TZ for one test and puts the previous zone back.
class ScopedTimeZone {
public:
    // The old value is copied into a string because the pointer from getenv may no longer be valid
    // after setenv. tzset makes the C library read the variable again.
    explicit ScopedTimeZone(const char* zone) {
        if (const char* old = std::getenv("TZ"))
            previous = old;
        setenv("TZ", zone, 1);
        tzset();
    }
    ~ScopedTimeZone() {
        if (previous)
            setenv("TZ", previous->c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }
    // A copy would restore the zone a second time, possibly in the middle of another test.
    ScopedTimeZone(const ScopedTimeZone&) = delete;
    ScopedTimeZone& operator=(const ScopedTimeZone&) = delete;

private:
    // Empty when TZ was not set at all, in which case the destructor removes the variable; setting
    // it to an empty text would not be the same state.
    std::optional<std::string> previous;
};

// POSIX zone rules, which need no zone files on the machine. Their sign is reversed: CET-1 is one
// hour ahead of UTC and EST5 five hours behind. M3.5.0 means the last Sunday in March, M3.2.0 the
// second.
constexpr const char* kBerlin = "CET-1CEST,M3.5.0,M10.5.0/3";
constexpr const char* kNewYork = "EST5EDT,M3.2.0,M11.1.0";

TEST(Clock, LocalFieldsFollowTheTimeZone) {
    struct Case {
        const char* zone;
        std::int64_t unix;
        CalendarTime local;
    };
    // The last two numbers are the weekday, with Sunday as 0, and the day of the year counted from
    // 1. At UTC+14, 22:13 becomes 36:13, which is 12:13 on the next day, so both move on as well,
    // from 2 to 3 and from 318 to 319.
    const Case cases[] = {
        {"UTC0", 1700000000, {2023, 11, 14, 22, 13, 20, 2, 318}},
        {kBerlin, 1700000000, {2023, 11, 14, 23, 13, 20, 2, 318}},
        {kBerlin, 1690000000, {2023, 7, 22, 6, 26, 40, 6, 203}}, // summer time
        {kNewYork, 1700000000, {2023, 11, 14, 17, 13, 20, 2, 318}},
        {"<+14>-14", 1700000000, {2023, 11, 15, 12, 13, 20, 3, 319}}, // already tomorrow
        {"<-0930>9:30", 1690000000, {2023, 7, 21, 18, 56, 40, 5, 202}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.zone) + " @" + std::to_string(c.unix));
        // Lives for one pass of the loop, so each case starts from the zone the process had
        // before.
        ScopedTimeZone zone(c.zone);
        Clock clock;
        clock.SetFixed(Clock::FromUnixSeconds(c.unix));
        EXPECT_EQ(clock.Local(), c.local);
        EXPECT_EQ(clock.Utc(), Clock::ToUtc(Clock::FromUnixSeconds(c.unix)));
        EXPECT_EQ(clock.UnixSeconds(), c.unix);
    }
}

TEST(Clock, UtcFieldsIgnoreTheTimeZone) {
    ScopedTimeZone zone("<+14>-14");
    CalendarTime utc = Clock::ToUtc(Clock::FromUnixSeconds(1700000000));
    EXPECT_EQ(utc, (CalendarTime{2023, 11, 14, 22, 13, 20, 2, 318}));
}

TEST(Clock, UnixSecondsDropTheFraction) {
    Clock clock;
    clock.SetFixed(Clock::FromUnixSeconds(59) + 999ms);
    EXPECT_EQ(clock.UnixSeconds(), 59);
    clock.SetFixed(Clock::FromUnixSeconds(-1) + 500ms); // before the epoch: floor, not towards 0
    EXPECT_EQ(clock.UnixSeconds(), -1);
}

TEST(Clock, FixedStandsStillUntilAdvanced) {
    Clock clock;
    Clock::TimePoint start = Clock::FromUnixSeconds(1700000000);
    clock.SetFixed(start);
    EXPECT_FALSE(clock.IsReal());
    EXPECT_EQ(clock.Now(), start);
    EXPECT_EQ(clock.Now(), start);
    // Takes fractional and negative seconds: 90.5 forward and 0.5 back leave exactly 90.
    clock.Advance(90.5);
    EXPECT_EQ(clock.Now(), start + 90500ms);
    clock.Advance(-0.5);
    EXPECT_EQ(clock.UnixSeconds(), 1700000090);
}

TEST(Clock, AdvanceCrossesMidnightAndMonthEndInLocalTime) {
    ScopedTimeZone zone(kNewYork);
    Clock clock;
    // The text is read in the zone set above. 45 seconds after 23:59:30 is 00:00:15, and as 2024
    // is a leap year the day after 29 February is 1 March.
    clock.SetFixed(*Clock::ParseLocalIso("2024-02-29T23:59:30"));
    EXPECT_EQ(clock.Local().day, 29);
    clock.Advance(45);
    CalendarTime local = clock.Local();
    EXPECT_EQ(local.month, 3);
    EXPECT_EQ(local.day, 1);
    EXPECT_EQ(local.hour, 0);
    EXPECT_EQ(local.minute, 0);
    EXPECT_EQ(local.second, 15);
    EXPECT_EQ(local.dayOfWeek, 5); // Friday
}

TEST(Clock, StartAtLocalRunsOnWithRealTime) {
    ScopedTimeZone zone(kBerlin);
    Clock clock;
    ASSERT_TRUE(clock.StartAtLocal("2030-06-01T08:00:00"));
    Clock::TimePoint start = *Clock::ParseLocalIso("2030-06-01T08:00:00");
    auto elapsed = clock.Now() - start;
    // The clock runs on from the start time, so the test accepts a range: not before the start,
    // and up to 10 seconds for a slow machine.
    EXPECT_GE(elapsed, 0s);
    EXPECT_LT(elapsed, 10s);
    EXPECT_EQ(clock.Local().hour, 8);
    // Berlin is two hours ahead of UTC in June, so 08:00 local is 06:00 UTC.
    EXPECT_EQ(clock.Utc().hour, 6);
    clock.Advance(3600);
    EXPECT_EQ(clock.Local().hour, 9);
}

TEST(Clock, StartAtLocalRefusesBadTextAndKeepsTheClock) {
    LogCapture log;
    Clock clock;
    clock.SetFixed(Clock::FromUnixSeconds(1000));
    EXPECT_FALSE(clock.StartAtLocal("tomorrow"));
    // The text is checked before the mode changes, so a refused start leaves the fixed time of
    // 1000 in place.
    EXPECT_EQ(clock.UnixSeconds(), 1000);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "tomorrow"));
}

TEST(Clock, RealTimeByDefaultAndAfterUseRealTime) {
    Clock clock;
    EXPECT_TRUE(clock.IsReal());
    clock.SetFixed(Clock::FromUnixSeconds(0));
    clock.UseRealTime();
    auto difference = clock.Now() - std::chrono::system_clock::now();
    EXPECT_LT(std::chrono::abs(difference), 5s);
}

TEST(Clock, ParseLocalIsoAcceptsOnlyRealLocalTimes) {
    ScopedTimeZone zone(kNewYork);
    struct Case {
        const char* text;
        const char* expected; // FormatLocalIso of the result; null when refused
    };
    // Accepted text comes back in one full form: a space becomes T, and missing seconds or a
    // missing time become zeros. The year limits are whole years, 1678 to 2261; 64 bits of
    // nanoseconds would reach a little further on both sides, into 1677 and 2262, but those years
    // are refused entirely.
    const Case cases[] = {
        {"2024-03-05T10:15:30", "2024-03-05T10:15:30"},
        {"2024-03-05 10:15:30", "2024-03-05T10:15:30"},
        {"2024-03-05T10:15", "2024-03-05T10:15:00"},
        {"2024-03-05", "2024-03-05T00:00:00"},
        {"2024-02-29T12:00", "2024-02-29T12:00:00"},
        {"2023-02-29", nullptr}, // not a leap year
        {"2024-04-31", nullptr},
        {"2024-13-01", nullptr},
        {"2024-00-10", nullptr},
        {"2024-01-01T24:00", nullptr},
        {"2024-01-01T10:60", nullptr},
        {"2024-03-10T02:30", nullptr},     // skipped by the change to summer time
        {"2024-01-01T10:00:00Z", nullptr}, // zones are not local times
        {"2024-01-01T10:00:00+01:00", nullptr},
        {"2024-1-01", nullptr},
        {"2024-01-01T", nullptr},
        {"", nullptr},
        {"1678-01-01", "1678-01-01T00:00:00"},
        {"2261-12-31T23:59:59", "2261-12-31T23:59:59"},
        {"1677-12-31", nullptr}, // a time point holds nanoseconds from 1970 in 64 bits
        {"2262-01-01", nullptr},
        {"0001-01-01", nullptr},
        {"9999-12-31", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::optional<Clock::TimePoint> parsed = Clock::ParseLocalIso(c.text);
        if (!c.expected) {
            EXPECT_FALSE(parsed.has_value());
            continue;
        }
        ASSERT_TRUE(parsed.has_value());
        EXPECT_EQ(Clock::FormatLocalIso(*parsed), c.expected);
    }
}

TEST(Clock, ParseLocalIsoReadsTheZoneOffset) {
    ScopedTimeZone zone(kBerlin);
    // 01:00 local in winter is midnight UTC.
    EXPECT_EQ(Clock::ParseLocalIso("2024-01-01T01:00:00"), Clock::FromUnixSeconds(1704067200));
}

} // namespace
} // namespace hex::engine
