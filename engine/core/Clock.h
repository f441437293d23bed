#pragma once
// Wall clocks: the UTC and the local date and time. Tests drive them: a fixed time that moves only
// when advanced (or set back), and a local time-zone offset, so calendar days and cool-downs that
// survive restarts can be tested without waiting.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// A calendar date and time of day, without a time zone (UtcNow gives UTC fields, LocalNow local ones).
struct DateTime {
    int year = 1970;
    int month = 1;  // 1..12
    int day = 1;    // 1..31
    int hour = 0;
    int minute = 0;
    int second = 0;
    int millisecond = 0;

    auto operator<=>(const DateTime&) const = default;

    // "2024-03-07 14:05:09.123"; Parse reads it back to the same value.
    std::string ToString() const;
    // Reads "Y-M-D" with an optional " H:M:S" (or "T" between) and an optional ".fff"; fields may lack
    // leading zeros ("2024-3-7"). False for anything else or an impossible date or time.
    static bool Parse(std::string_view text, DateTime& out);
    // A pattern with yyyy, MM, M, dd, d, HH, H, mm, m, ss, s, fff; other characters are copied.
    // Format("yyyyMMddHHmmssfff"), Format("yyyy-M-d").
    std::string Format(std::string_view pattern) const;

    // The same day at 00:00:00.000.
    DateTime Date() const { return DateTime{year, month, day}; }
    bool SameDate(const DateTime& o) const { return year == o.year && month == o.month && day == o.day; }
    // Every field in range, the day existing in its month.
    bool IsValid() const;

    // The fields read as UTC, counted from 1970-01-01 00:00 UTC.
    int64_t ToUnixMilliseconds() const;
    static DateTime FromUnixMilliseconds(int64_t ms);
};

class Clock {
public:
    static DateTime UtcNow();
    static DateTime LocalNow();
    // Milliseconds since 1970-01-01 00:00 UTC, now.
    static int64_t UnixMillisecondsNow();
    // Seconds from a UTC moment to now, negative when the moment is later than now.
    static double UtcSecondsSince(const DateTime& utcEpoch);

    // Test driving. While the clock is fixed it stands still until advanced; the local time is UTC
    // plus the local offset, 0 minutes unless set.
    static void SetFixedUtc(const DateTime& utc);
    // Moves the clock by seconds (back when negative); a clock following the system is fixed at now first.
    static void Advance(double seconds);
    // Local time = UTC + minutes, instead of the system's time zone (also while following the system).
    static void SetLocalOffsetMinutes(int minutes);
    static bool isFixed();
    // Back to the system clock and the system's time zone.
    static void UseSystemClock();

private:
    static inline std::optional<int64_t> fixedMs_;
    static inline std::optional<int> localOffsetMinutes_;
};

}  // namespace engine
