/*
 * Gives the current time and turns instants into calendar fields or text and back. Now follows the
 * mode: system time, a still base, or base plus the steady time since startedAt. Text goes through
 * a strict digit-by-digit parser, a range check and mktime, whose result is kept only if the date,
 * hour and minute come back unchanged.
 */
#include "platform/engine/services/Clock.h"

#include "platform/engine/services/Log.h"

#include <cstdio>
#include <ctime>

namespace hex::engine {

namespace {

using std::chrono::duration_cast;
using std::chrono::floor;
using std::chrono::seconds;

// floor rounds towards the past, so an instant half a second before 1970 gives -1, where a plain
// cast would give 0.
std::time_t ToTimeT(Clock::TimePoint instant) {
    return static_cast<std::time_t>(floor<seconds>(instant).time_since_epoch().count());
}

// tm counts years from 1900, and months and days of the year from 0, so 100, 0 and 0 become 2000,
// 1 and 1.
CalendarTime FromTm(const std::tm& fields) {
    return {fields.tm_year + 1900, fields.tm_mon + 1, fields.tm_mday, fields.tm_hour,
            fields.tm_min,         fields.tm_sec,     fields.tm_wday, fields.tm_yday + 1};
}

// Reads exactly `count` digits at `pos`, advancing it.
std::optional<int> ReadDigits(std::string_view text, std::size_t& pos, std::size_t count) {
    if (pos + count > text.size())
        return std::nullopt;
    int value = 0;
    for (std::size_t i = 0; i < count; ++i) {
        char c = text[pos + i];
        if (c < '0' || c > '9')
            return std::nullopt;
        value = value * 10 + (c - '0');
    }
    pos += count;
    return value;
}

// Steps over the expected character. On a mismatch pos stays put, which lets the caller try
// another one, as with T or a space.
bool ReadChar(std::string_view text, std::size_t& pos, char expected) {
    if (pos >= text.size() || text[pos] != expected)
        return false;
    ++pos;
    return true;
}

} // namespace

Clock::TimePoint Clock::Now() const {
    switch (mode) {
    case Mode::Fixed:
        return base;
    case Mode::Running:
        // The steady clock does not jump when the system time is changed, so a running clock keeps
        // an even pace.
        return base + duration_cast<std::chrono::system_clock::duration>(
                          std::chrono::steady_clock::now() - startedAt);
    case Mode::Real:
        break;
    }
    return std::chrono::system_clock::now();
}

std::int64_t Clock::UnixSeconds() const {
    return floor<seconds>(Now()).time_since_epoch().count();
}

void Clock::UseRealTime() {
    mode = Mode::Real;
}

void Clock::SetFixed(TimePoint instant) {
    mode = Mode::Fixed;
    base = instant;
}

void Clock::StartAt(TimePoint instant) {
    mode = Mode::Running;
    base = instant;
    startedAt = std::chrono::steady_clock::now();
}

bool Clock::StartAtLocal(std::string_view isoLocalTime) {
    std::optional<TimePoint> instant = ParseLocalIso(isoLocalTime);
    if (!instant) {
        Log::Error("Clock: not a local time (YYYY-MM-DDTHH:MM:SS): " + std::string(isoLocalTime));
        return false;
    }
    StartAt(*instant);
    return true;
}

void Clock::Advance(double secondsToAdd) {
    auto step = duration_cast<std::chrono::system_clock::duration>(
        std::chrono::duration<double>(secondsToAdd));
    // Now does not read base in real mode, so the clock first becomes a running one. At 12:00,
    // Advance(60) makes it read 12:01 and run on from there.
    if (mode == Mode::Real)
        StartAt(std::chrono::system_clock::now());
    base += step;
}

Clock::TimePoint Clock::FromUnixSeconds(std::int64_t unixSeconds) {
    return TimePoint(seconds(unixSeconds));
}

CalendarTime Clock::ToLocal(TimePoint instant) {
    std::time_t t = ToTimeT(instant);
    std::tm fields{};
    // When the instant cannot be converted, the result is the default CalendarTime, 1 January 1970
    // at midnight.
    if (!localtime_r(&t, &fields))
        return {};
    return FromTm(fields);
}

CalendarTime Clock::ToUtc(TimePoint instant) {
    std::time_t t = ToTimeT(instant);
    std::tm fields{};
    if (!gmtime_r(&t, &fields))
        return {};
    return FromTm(fields);
}

std::optional<Clock::TimePoint> Clock::ParseLocalIso(std::string_view text) {
    std::size_t pos = 0;
    auto year = ReadDigits(text, pos, 4);
    if (!year || !ReadChar(text, pos, '-'))
        return std::nullopt;
    auto month = ReadDigits(text, pos, 2);
    if (!month || !ReadChar(text, pos, '-'))
        return std::nullopt;
    auto day = ReadDigits(text, pos, 2);
    if (!day)
        return std::nullopt;
    int hour = 0, minute = 0, second = 0;
    // A date alone means midnight. Once a time follows, hour and minute are both required and
    // seconds are optional.
    if (pos < text.size()) {
        if (!ReadChar(text, pos, 'T') && !ReadChar(text, pos, ' '))
            return std::nullopt;
        auto h = ReadDigits(text, pos, 2);
        if (!h || !ReadChar(text, pos, ':'))
            return std::nullopt;
        auto m = ReadDigits(text, pos, 2);
        if (!m)
            return std::nullopt;
        hour = *h;
        minute = *m;
        if (pos < text.size()) {
            if (!ReadChar(text, pos, ':'))
                return std::nullopt;
            auto s = ReadDigits(text, pos, 2);
            // Anything after the seconds, such as a Z, fails the whole text.
            if (!s || pos != text.size())
                return std::nullopt;
            second = *s;
        }
    }
    // The day has no upper limit here; the comparison after mktime deals with the length of the
    // month.
    if (*year < kFirstYear || *year > kLastYear || *month < 1 || *month > 12 || *day < 1 ||
        hour > 23 || minute > 59 || second > 59) {
        return std::nullopt;
    }

    std::tm fields{};
    fields.tm_year = *year - 1900;
    fields.tm_mon = *month - 1;
    fields.tm_mday = *day;
    fields.tm_hour = hour;
    fields.tm_min = minute;
    fields.tm_sec = second;
    // -1 lets mktime work out whether daylight saving applies on that date. A fixed 0 would make
    // it move the hour of a summer time, and the comparison below would then reject the text.
    fields.tm_isdst = -1;
    std::time_t t = std::mktime(&fields);
    // mktime rolls 31 April over to 1 May and a skipped daylight-saving hour onwards;
    // a changed field means the text named no real local time.
    if (fields.tm_year != *year - 1900 || fields.tm_mon != *month - 1 || fields.tm_mday != *day ||
        fields.tm_hour != hour || fields.tm_min != minute) {
        return std::nullopt;
    }
    return FromUnixSeconds(static_cast<std::int64_t>(t));
}

std::string Clock::FormatLocalIso(TimePoint instant) {
    CalendarTime local = ToLocal(instant);
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d", local.year, local.month,
                  local.day, local.hour, local.minute, local.second);
    return text;
}

} // namespace hex::engine
