#pragma once
// The game on a driven wall clock, restarted as a player closing and reopening it, with checks of
// the stored settings by key, type and value.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/core/NumberParse.h"
#include "engine/core/Prefs.h"
#include "engine/core/SceneManager.h"
#include "tests/support/GameTest.h"

namespace daystest {

// 2026-03-07 10:00:07.250 UTC, a moment a 32-bit float cannot hold; the local zone is UTC+8
// (18:00 local).
inline const engine::DateTime kStartUtc{2026, 3, 7, 10, 0, 7, 250};
inline constexpr int kLocalOffsetMinutes = 8 * 60;
// Seconds from 2017-12-01 00:00 UTC to kStartUtc.
inline double SecondsSinceEpoch(const engine::DateTime& utc) {
    return (utc.ToUnixMilliseconds() - engine::DateTime{2017, 12, 1}.ToUnixMilliseconds()) / 1000.0;
}

enum class Kind { Absent, Int, Float, Text, TextNumber };

// One stored value: its key, its type and its value (Float compared within tolerance).
struct Stored {
    std::string key;
    Kind kind = Kind::Absent;
    double number = 0;
    std::string text;
    double tolerance = 0;
};
inline Stored Absent(std::string key) {
    return {std::move(key), Kind::Absent, 0, {}, 0};
}
inline Stored Int(std::string key, int v) {
    return {std::move(key), Kind::Int, double(v), {}, 0};
}
inline Stored Float(std::string key, double v, double tol = 0) {
    return {std::move(key), Kind::Float, v, {}, tol};
}
inline Stored Text(std::string key, std::string v) {
    return {std::move(key), Kind::Text, 0, std::move(v), 0};
}
// A text that reads as a number.
inline Stored TextNumber(std::string key, double v, double tol = 0) {
    return {std::move(key), Kind::TextNumber, v, {}, tol};
}

inline void ExpectStored(const std::vector<Stored>& expected, const std::string& step) {
    using engine::Prefs;
    for (const Stored& s : expected) {
        SCOPED_TRACE(step + ": \"" + s.key + "\"");
        switch (s.kind) {
            case Kind::Absent:
                EXPECT_FALSE(Prefs::HasKey(s.key));
                break;
            case Kind::Int:
                // Two different defaults read the same only when the key holds an int.
                ASSERT_EQ(Prefs::GetInt(s.key, INT_MIN), Prefs::GetInt(s.key, INT_MAX)) << "not an int";
                EXPECT_EQ(Prefs::GetInt(s.key), static_cast<int>(s.number));
                break;
            case Kind::Float:
                ASSERT_EQ(Prefs::GetFloat(s.key, -1.f), Prefs::GetFloat(s.key, -2.f)) << "not a float";
                EXPECT_NEAR(Prefs::GetFloat(s.key), s.number, s.tolerance);
                break;
            case Kind::Text:
                ASSERT_EQ(Prefs::GetString(s.key, "\x01"), Prefs::GetString(s.key, "\x02")) << "not a text";
                EXPECT_EQ(Prefs::GetString(s.key), s.text);
                break;
            case Kind::TextNumber: {
                ASSERT_EQ(Prefs::GetString(s.key, "\x01"), Prefs::GetString(s.key, "\x02")) << "not a text";
                double v = 0;
                ASSERT_TRUE(engine::ParseDouble(Prefs::GetString(s.key), v)) << Prefs::GetString(s.key);
                EXPECT_NEAR(v, s.number, s.tolerance);
                break;
            }
        }
    }
}

// Public: the scenario tables' steps drive the fixture from lambdas.
class DaysTest : public testsupport::GameTest {
public:
    void SetUp() override {
        GameTest::SetUp();
        FixClock(kStartUtc);
    }
    using GameTest::ErrorCount;
    using GameTest::LogContains;
    using GameTest::RunFrames;
    using GameTest::RunSeconds;
    static void FixClock(const engine::DateTime& utc) {
        engine::Clock::SetFixedUtc(utc);
        engine::Clock::SetLocalOffsetMinutes(kLocalOffsetMinutes);
    }
    // The menu's first entry in this process: the whole start-up chain.
    void StartGame() { ASSERT_TRUE(engine::SceneManager::LoadSceneNow("Main")); }
    // Closes the game and starts it again `secondsLater` on the wall clock (the engine's restart
    // puts the system clock back, so the driven one is set again).
    void Restart(double secondsLater, bool start = true) {
        const engine::DateTime now = engine::Clock::UtcNow();
        RestartProcess();
        FixClock(now);
        engine::Clock::Advance(secondsLater);
        if (start) StartGame();
    }
};

inline constexpr double kDay = 86400.0;

}  // namespace daystest
