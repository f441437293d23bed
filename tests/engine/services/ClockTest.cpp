/*
 * Checks the clock, the DateTime type and the random source. Clock and Random keep their state in
 * static calls, so a fixed time, a local offset or a seed stays in force for the calls that
 * follow. The clock tests pin UTC with SetFixedUtc, move it with Advance, and use the fixture's
 * Restart to see the system clock return. The DateTime and Random tests need no running engine and
 * use plain TEST.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <limits>
#include <set>

#include "engine/core/Clock.h"
#include "engine/core/Random.h"
#include "tests/engine/services/ServicesFixture.h"

using namespace engine;

namespace {

// Time fields left out of a DateTime are zero, so this is midnight.
const DateTime kEpoch{2017, 12, 1};

class ClockTest : public servicestest::ServicesTest {};

TEST_F(ClockTest, SecondsSinceTheCoolDownEpoch) {
    Clock::SetFixedUtc(kEpoch);
    EXPECT_EQ(Clock::UtcSecondsSince(kEpoch), 0.0);
    // One day is 86400 seconds; one more second and 500 ms give 86401.5, so milliseconds come back
    // as a fraction. The half is exact in binary, which allows EXPECT_EQ on doubles.
    Clock::SetFixedUtc(DateTime{2017, 12, 2, 0, 0, 1, 500});
    EXPECT_EQ(Clock::UtcSecondsSince(kEpoch), 86401.5);
    // 2024-03-07 12:00 UTC: 2288 days and 12 hours after the epoch.
    Clock::SetFixedUtc(DateTime{2024, 3, 7, 12});
    EXPECT_EQ(Clock::UtcSecondsSince(kEpoch), 2288 * 86400.0 + 12 * 3600.0);
    // 19789 and a half days after 1970-01-01, times 86400000 ms.
    EXPECT_EQ(Clock::UnixMillisecondsNow(), 1709812800000);
    // The local offset moves local fields only.
    Clock::SetLocalOffsetMinutes(8 * 60);
    EXPECT_EQ(Clock::UtcSecondsSince(kEpoch), 2288 * 86400.0 + 12 * 3600.0);
    EXPECT_EQ(Clock::LocalNow(), (DateTime{2024, 3, 7, 20}));
    EXPECT_EQ(Clock::UtcNow(), (DateTime{2024, 3, 7, 12}));
}

TEST_F(ClockTest, DrivenClockCrossesADayAndGoesBack) {
    Clock::SetLocalOffsetMinutes(-5 * 60);
    Clock::SetFixedUtc(DateTime{2024, 3, 1, 4, 59, 59, 999});  // 23:59:59.999 local, 29 February
    const DateTime before = Clock::LocalNow();
    EXPECT_EQ(before, (DateTime{2024, 2, 29, 23, 59, 59, 999}));
    RunFrames(10);  // frames do not move a fixed clock
    EXPECT_EQ(Clock::LocalNow(), before);
    // Advance takes seconds, so this is a single millisecond. It is just enough to pass local
    // midnight, and as 2024 is a leap year the step goes from 29 February to 1 March.
    Clock::Advance(0.001);
    const DateTime after = Clock::LocalNow();
    EXPECT_EQ(after, (DateTime{2024, 3, 1}));
    EXPECT_FALSE(after.SameDate(before));
    EXPECT_GT(after, before);
    EXPECT_EQ(after.Format("yyyy-M-d"), "2024-3-1");
    Clock::Advance(-3600);  // the player sets the clock back
    EXPECT_LT(Clock::LocalNow(), before);
    // UTC stood at exactly 05:00 after the first Advance and is now 04:00, so the difference is
    // negative rather than held at zero.
    EXPECT_LT(Clock::UtcSecondsSince(DateTime{2024, 3, 1, 5}), 0);
}

TEST_F(ClockTest, FollowsTheSystemClockUntilDrivenAndAfterShutdown) {
    EXPECT_FALSE(Clock::isFixed());
    const int64_t a = Clock::UnixMillisecondsNow();
    EXPECT_GT(a, (DateTime{2024, 1, 1}).ToUnixMilliseconds());
    Clock::SetFixedUtc(kEpoch);
    Clock::SetLocalOffsetMinutes(120);
    Restart();  // the engine's shutdown puts the real clock back
    EXPECT_FALSE(Clock::isFixed());
    // Had the fixed clock survived the restart, this reading would lie in 2017, far below a.
    EXPECT_GE(Clock::UnixMillisecondsNow(), a);
}

TEST(DateTimeTest, TextFormRoundTripsAndParsesLenientDates) {
    // The samples cover the zero of Unix time, the last millisecond of a leap day, and a lone
    // millisecond in the last four-digit year.
    const DateTime samples[] = {{2024, 3, 7, 14, 5, 9, 123},
                                {1970, 1, 1},
                                {2000, 2, 29, 23, 59, 59, 999},
                                {9999, 12, 31, 0, 0, 0, 1}};
    for (const DateTime& d : samples) {
        DateTime back;
        ASSERT_TRUE(DateTime::Parse(d.ToString(), back)) << d.ToString();
        EXPECT_EQ(back, d) << d.ToString();
        EXPECT_EQ(DateTime::FromUnixMilliseconds(d.ToUnixMilliseconds()), d) << d.ToString();
    }
    EXPECT_EQ((DateTime{2024, 3, 7, 14, 5, 9, 123}).ToString(), "2024-03-07 14:05:09.123");
    EXPECT_EQ((DateTime{2024, 3, 7, 14, 5, 9, 7}).Format("yyyyMMddHHmmssfff"), "20240307140509007");

    struct Case {
        const char* text;
        bool ok;
        DateTime value;
    };
    // Month and day may have one digit, a T or a space may precede the time, and a fraction of .5
    // means 500 ms. Dates that do not exist, hour 24, a fourth fraction digit and anything left
    // over after the date, even a space, are refused.
    const Case cases[] = {
        {"2024-3-7", true, {2024, 3, 7}},
        {"1970-1-1", true, {1970, 1, 1}},
        {"2024-03-07T14:05:09", true, {2024, 3, 7, 14, 5, 9}},
        {"2024-03-07 14:05:09.5", true, {2024, 3, 7, 14, 5, 9, 500}},
        {"2023-2-29", false, {}},
        {"2024-13-1", false, {}},
        {"2024-3-7 24:00:00", false, {}},
        {"2024-3-7 ", false, {}},
        {"2024-3-7 1:2", false, {}},
        {"2024-3-7 01:02:03.1234", false, {}},
        {"7.3.2024", false, {}},
        {"", false, {}},
        {"2024-3-7x", false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // A failed parse must leave this value as it is.
        DateTime out{1, 1, 1};
        EXPECT_EQ(DateTime::Parse(c.text, out), c.ok);
        EXPECT_EQ(out, c.ok ? c.value : (DateTime{1, 1, 1}));
    }
}

TEST(DateTimeTest, DatesBeforeTheUnixEpoch) {
    // Milliseconds before 1970 are negative, so the conversion back must round down to the earlier
    // day; rounding towards zero would land on 1 January 1970.
    const DateTime d{1969, 12, 31, 23, 59, 59, 999};
    EXPECT_EQ(d.ToUnixMilliseconds(), -1);
    EXPECT_EQ(DateTime::FromUnixMilliseconds(-1), d);
}

TEST(RandomTest, SeededDrawsRepeatAndStayInRange) {
    Random::Seed(42);
    std::vector<int> first;
    for (int i = 0; i < 50; ++i) first.push_back(Random::Range(1, 10000));
    Random::Seed(42);
    for (int i = 0; i < 50; ++i) EXPECT_EQ(Random::Range(1, 10000), first[i]);

    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
        // The int form leaves out its upper bound, so only 3000 to 3003 can come up. The float
        // forms below are allowed to reach theirs.
        const int v = Random::Range(3000, 3004);
        ASSERT_GE(v, 3000);
        ASSERT_LT(v, 3004);
        seen.insert(v);
        const float f = Random::value();
        ASSERT_GE(f, 0.f);
        ASSERT_LE(f, 1.f);
        const float g = Random::Range(0.f, 10.f);
        ASSERT_GE(g, 0.f);
        ASSERT_LE(g, 10.f);
    }
    EXPECT_EQ(seen.size(), 4u);  // every value of the range comes up
    // An empty or reversed range gives back its first argument.
    EXPECT_EQ(Random::Range(5, 5), 5);
    EXPECT_EQ(Random::Range(5, 2), 5);
    EXPECT_EQ(Random::Range(std::numeric_limits<int>::min(), std::numeric_limits<int>::min() + 1),
              std::numeric_limits<int>::min());
}

TEST(RandomTest, GuidsAreWellFormedAndUnaffectedBySeeding) {
    Random::Seed(7);
    const std::string a = Random::NewGuid();
    // If the GUID were drawn from the seeded sequence, the same seed would give the same text
    // twice.
    Random::Seed(7);
    const std::string b = Random::NewGuid();
    EXPECT_NE(a, b);
    ASSERT_EQ(a.size(), 36u);
    // The text has 32 hex digits in groups of 8, 4, 4, 4 and 12, with dashes at 8, 13, 18 and 23.
    // The cast to unsigned char is needed because isxdigit is undefined for negative values.
    for (size_t i = 0; i < a.size(); ++i) {
        if (i == 8 || i == 13 || i == 18 || i == 23)
            EXPECT_EQ(a[i], '-');
        else
            EXPECT_TRUE(std::isxdigit(static_cast<unsigned char>(a[i]))) << a;
    }
    // The first digit of the third group is the UUID version; 4 marks a random one.
    EXPECT_EQ(a[14], '4');
}

}  // namespace
