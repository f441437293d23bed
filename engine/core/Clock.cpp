/*
 * Converts between calendar fields and milliseconds since 1970 with integer day arithmetic,
 * formats and parses dates, and supplies the current time. The conversions split a moment into
 * whole days and a rest within the day, flooring so that moments before 1970 work too. Clock's
 * readings go through UnixMillisecondsNow, where a fixed time replaces the system's, and local
 * time is that value shifted by an offset before it is split into fields.
 */
#include "engine/core/Clock.h"

#include <chrono>
#include <cmath>
#include <ctime>

namespace engine {
namespace {

constexpr int64_t kMsPerDay = 86'400'000;

bool IsLeap(int y) {
    return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
}

int DaysInMonth(int y, int m) {
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return m == 2 && IsLeap(y) ? 29 : kDays[m - 1];
}

// Days from 1970-01-01 to a proleptic Gregorian date (valid for any year).
int64_t DaysFromCivil(int64_t y, int m, int d) {
    // Years are counted from March, so January and February belong to the year before and a leap
    // day comes last, where it shifts no later month.
    y -= m <= 2;
    // Integer division truncates toward zero, so negative years are moved down first: y = -1 gives
    // era -1 and yoe 399, keeping yoe within 0..399.
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const int64_t yoe = y - era * 400;
    // Day of the March-based year, from 0: 1 March gives 0 and 1 April gives (153 + 2) / 5 = 31.
    const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // An era of 400 years has 146097 days. The last constant is the day number of 1970-01-01
    // counted from 0000-03-01, so that date returns 0.
    return era * 146097 + doe - 719468;
}

// The inverse of DaysFromCivil, with the same March-based years and the same day shift; change the
// two together.
void CivilFromDays(int64_t z, int& y, int& m, int& d) {
    z += 719468;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const int64_t doe = z - era * 146097;
    // Takes the leap days out before dividing by 365. Day 1460 is a 29 February: 1460 - 1 = 1459
    // gives year 3, where a plain division would give 4.
    const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const int64_t mp = (5 * doy + 2) / 153;
    d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    y = static_cast<int>(yoe + era * 400 + (m <= 2));
}

int64_t FloorDiv(int64_t a, int64_t b) {
    // Rounds toward minus infinity: -1 ms over a day gives -1, not 0, so the remainder the caller
    // derives is never negative for a positive b.
    return a / b - ((a % b != 0) && ((a < 0) != (b < 0)));
}

// The width is a minimum and leaves out the sign: -5 at width 4 gives "-0005", and longer numbers
// are not cut.
void AppendPadded(std::string& out, int value, int width) {
    std::string digits = std::to_string(value < 0 ? -value : value);
    if (value < 0) out += '-';
    if (static_cast<int>(digits.size()) < width) out.append(width - digits.size(), '0');
    out += digits;
}

// Reads 1..maxDigits decimal digits at pos.
bool ReadNumber(std::string_view s, size_t& pos, int maxDigits, int& out) {
    int n = 0, value = 0;
    while (pos < s.size() && n < maxDigits && s[pos] >= '0' && s[pos] <= '9') {
        value = value * 10 + (s[pos] - '0');
        ++pos;
        ++n;
    }
    // A further digit after maxDigits is a failure, not the start of the next field, so "123" is
    // no two-digit month. pos may have moved even when this fails.
    if (n == 0 || (pos < s.size() && s[pos] >= '0' && s[pos] <= '9')) return false;
    out = value;
    return true;
}

bool Expect(std::string_view s, size_t& pos, char c) {
    if (pos >= s.size() || s[pos] != c) return false;
    ++pos;
    return true;
}

int64_t SystemUnixMs() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

// The system zone's offset from UTC at a moment, in milliseconds.
int64_t SystemOffsetMs(int64_t unixMs) {
    const std::time_t t = static_cast<std::time_t>(FloorDiv(unixMs, 1000));
    std::tm local{};
    // Without a usable zone conversion, local time equals UTC.
    if (!localtime_r(&t, &local)) return 0;
    return static_cast<int64_t>(local.tm_gmtoff) * 1000;
}

}  // namespace

bool DateTime::IsValid() const {
    // The month test must stay ahead of DaysInMonth, which uses the month as a table index.
    return month >= 1 && month <= 12 && day >= 1 && day <= DaysInMonth(year, month) && hour >= 0 &&
           hour < 24 && minute >= 0 && minute < 60 && second >= 0 && second < 60 && millisecond >= 0 &&
           millisecond < 1000;
}

std::string DateTime::ToString() const {
    return Format("yyyy-MM-dd HH:mm:ss.fff");
}

std::string DateTime::Format(std::string_view p) const {
    std::string out;
    out.reserve(p.size() + 8);
    size_t i = 0;
    auto take = [&](std::string_view token) {
        if (p.substr(i, token.size()) != token) return false;
        i += token.size();
        return true;
    };
    while (i < p.size()) {
        // Longer tokens are tried before their shorter forms; with "M" first, "MM" in March would
        // print "33". There is no escape, so a literal "d" or "m" in a pattern is replaced as
        // well.
        if (take("yyyy"))
            AppendPadded(out, year, 4);
        else if (take("MM"))
            AppendPadded(out, month, 2);
        else if (take("M"))
            AppendPadded(out, month, 1);
        else if (take("dd"))
            AppendPadded(out, day, 2);
        else if (take("d"))
            AppendPadded(out, day, 1);
        else if (take("HH"))
            AppendPadded(out, hour, 2);
        else if (take("H"))
            AppendPadded(out, hour, 1);
        else if (take("mm"))
            AppendPadded(out, minute, 2);
        else if (take("m"))
            AppendPadded(out, minute, 1);
        else if (take("ss"))
            AppendPadded(out, second, 2);
        else if (take("s"))
            AppendPadded(out, second, 1);
        else if (take("fff"))
            AppendPadded(out, millisecond, 3);
        else
            out += p[i++];
    }
    return out;
}

bool DateTime::Parse(std::string_view s, DateTime& out) {
    // Filled separately so out is untouched on failure. With a date alone, the time fields keep
    // their zeros.
    DateTime r;
    size_t pos = 0;
    if (!ReadNumber(s, pos, 4, r.year) || !Expect(s, pos, '-') || !ReadNumber(s, pos, 2, r.month) ||
        !Expect(s, pos, '-') || !ReadNumber(s, pos, 2, r.day))
        return false;
    if (pos < s.size()) {
        if (s[pos] != ' ' && s[pos] != 'T') return false;
        ++pos;
        if (!ReadNumber(s, pos, 2, r.hour) || !Expect(s, pos, ':') || !ReadNumber(s, pos, 2, r.minute) ||
            !Expect(s, pos, ':') || !ReadNumber(s, pos, 2, r.second))
            return false;
        if (pos < s.size()) {
            if (!Expect(s, pos, '.')) return false;
            const size_t start = pos;
            if (!ReadNumber(s, pos, 3, r.millisecond)) return false;
            // ".5" is half a second.
            for (size_t n = pos - start; n < 3; ++n) r.millisecond *= 10;
        }
        if (pos != s.size()) return false;
    }
    // The steps above check only the shape; this rejects dates such as 2023-02-29.
    if (!r.IsValid()) return false;
    out = r;
    return true;
}

int64_t DateTime::ToUnixMilliseconds() const {
    // Fields are not validated here. 1970-01-02 00:00:01.500 gives 86400000 + 1500 = 86401500.
    return DaysFromCivil(year, month, day) * kMsPerDay +
           ((static_cast<int64_t>(hour) * 60 + minute) * 60 + second) * 1000 + millisecond;
}

DateTime DateTime::FromUnixMilliseconds(int64_t ms) {
    // Flooring keeps the rest within 0..86399999: -1 ms becomes day -1 with rest 86399999, which
    // is 1969-12-31 23:59:59.999.
    const int64_t days = FloorDiv(ms, kMsPerDay);
    int64_t rest = ms - days * kMsPerDay;
    DateTime r;
    CivilFromDays(days, r.year, r.month, r.day);
    r.millisecond = static_cast<int>(rest % 1000);
    rest /= 1000;
    r.second = static_cast<int>(rest % 60);
    rest /= 60;
    r.minute = static_cast<int>(rest % 60);
    r.hour = static_cast<int>(rest / 60);
    return r;
}

int64_t Clock::UnixMillisecondsNow() {
    return fixedMs_ ? *fixedMs_ : SystemUnixMs();
}

DateTime Clock::UtcNow() {
    return DateTime::FromUnixMilliseconds(UnixMillisecondsNow());
}

DateTime Clock::LocalNow() {
    const int64_t now = UnixMillisecondsNow();
    // A set offset wins. Otherwise a fixed clock uses 0, so results do not vary with the machine's
    // zone, and a running clock asks the system for the offset at this very moment, as daylight
    // saving can change it.
    const int64_t offset = localOffsetMinutes_ ? static_cast<int64_t>(*localOffsetMinutes_) * 60'000
                           : fixedMs_          ? 0
                                               : SystemOffsetMs(now);
    // The offset ends up in the fields, so ToUnixMilliseconds on this result gives the shifted
    // value, not the real moment.
    return DateTime::FromUnixMilliseconds(now + offset);
}

double Clock::UtcSecondsSince(const DateTime& utcEpoch) {
    return static_cast<double>(UnixMillisecondsNow() - utcEpoch.ToUnixMilliseconds()) / 1000.0;
}

void Clock::SetFixedUtc(const DateTime& utc) {
    fixedMs_ = utc.ToUnixMilliseconds();
}

void Clock::Advance(double seconds) {
    const int64_t from = UnixMillisecondsNow();
    // Rounds to whole milliseconds. Even a step that rounds to 0, such as 0.0004 s, leaves the
    // clock fixed.
    fixedMs_ = from + static_cast<int64_t>(std::llround(seconds * 1000.0));
}

void Clock::SetLocalOffsetMinutes(int minutes) {
    localOffsetMinutes_ = minutes;
}

bool Clock::isFixed() {
    return fixedMs_.has_value();
}

void Clock::UseSystemClock() {
    fixedMs_.reset();
    localOffsetMinutes_.reset();
}

}  // namespace engine
