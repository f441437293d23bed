// The real-time cool-downs: the reward mode's pause and the lottery's free spins, on the wall
// clock across restarts and on real time between frames, with what reaches the stored settings.
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "core/RecorderKey.h"
#include "core/TimeMgr.h"
#include "engine/core/Time.h"
#include "tests/core/DaysFixture.h"

namespace {

using namespace daystest;
using Rotmarch::TimeMgr;

// Plays scripted starts, spins, restarts and frames against a wall clock the tests set, and
// compares what the manager answers with what the settings hold. Play runs its steps on one
// continuing game, so a row starts from the memory, settings and clock the row before left. Other
// tests write settings by hand and restart to see how they are loaded, or count listener calls
// over real time. Memory and settings are checked apart because a restart works out new values in
// memory while the stored ones stay as they were.
const std::string kReward(Rotmarch::RecorderKey::REWARD_TIMESPAN);
const std::string kLottery(Rotmarch::RecorderKey::LOTTERY_TIMESPAWN);
const std::string kLotteryCd(Rotmarch::RecorderKey::LOTTERY_COLD_DOWN);
const std::string kTimes(Rotmarch::RecorderKey::LOTTERY_TIMES);
const std::string kState(Rotmarch::RecorderKey::LOTTERY_STATE);
// The same stamp once more, as text. The remaining seconds are checked to 0.3 s after a restart,
// which a float good to 32 s could not give.
const std::string kRewardExact = kReward + "_exact";
const std::string kLotteryExact = kLottery + "_exact";
const double t0 = SecondsSinceEpoch(kStartUtc);
// A stamp at present dates as a 32-bit float is this coarse.
constexpr double kFloatStep = 32;

// What the manager should answer after a step: seconds left on both cool-downs, free spins left (3
// at most) and a counter per slot. Counter 0 is a free slot, 1 the latest one used, and higher
// numbers were used earlier: spinning 1, then 0, then 2 gives 2_3_1.
struct Memory {
    float reward;
    float lotteryCd;
    int times;
    std::array<int, 3> slots;
};

class TimeMgrTest : public DaysTest {
public:
    // Looked up on each call instead of being kept, since a step may restart the game. The result
    // can be null, so the tests assert on it before use.
    TimeMgr* mgr() { return TimeMgr::Existing(); }

    struct Step {
        const char* what;
        std::function<void(TimeMgrTest&)> act;
        Memory memory;
        std::vector<Stored> stored;
    };
    // Nothing is reset between steps, so inserting or reordering rows changes what the later ones
    // must expect. A missing manager ends Play but not the calling test.
    void Play(const std::vector<Step>& steps) {
        for (const Step& step : steps) {
            SCOPED_TRACE(step.what);
            // A failed ASSERT inside a step leaves that step's lambda only; the checks below still
            // run.
            step.act(*this);
            ASSERT_NE(mgr(), nullptr);
            // 0.3 s is slightly more than one 0.25 s frame of Live, so a cool-down may be one
            // frame off.
            EXPECT_NEAR(mgr()->RewardModeColdDown(), step.memory.reward, 0.3);
            EXPECT_NEAR(mgr()->LotteryColdDown(), step.memory.lotteryCd, 0.3);
            EXPECT_EQ(mgr()->LotteryTimes(), step.memory.times);
            for (int i = 0; i < 3; ++i)
                EXPECT_EQ(mgr()->GetLotteryState(i), step.memory.slots[i]) << "slot " << i;
            ExpectStored(step.stored, step.what);
        }
    }
    // Frames of real time with the wall clock moving along (game time stopped: the cool-downs
    // run on real time).
    void Live(float seconds) {
        engine::Time::SetTimeScale(0);
        // The frames alone do not move the wall clock, so it is advanced by the same amount
        // afterwards. Without that, the next stamp would read t0 + 250 instead of t0 + 360.5.
        RunSeconds(seconds, 0.25f);
        engine::Clock::Advance(seconds);
    }
};

// Each spin adds 120 s to one shared cool-down, and a spin is back for every full 120 s worked
// off: with 110 s left one spin is still out, so the count is 2. Slots are freed from the highest
// counter down, which turns 2_3_1 into 0_0_1.
TEST_F(TimeMgrTest, FreeSpinsComeBackOnceAcrossRestartsAndTheRewardMode) {
    auto spin = [](int slot) { return [slot](TimeMgrTest& t) { ASSERT_TRUE(t.mgr()->DoLottery(slot)); }; };
    Play({
        {"first start",
         [](TimeMgrTest& t) { t.StartGame(); },
         {0, 0, 3, {0, 0, 0}},
         {Absent(kReward), Absent(kLottery), Absent(kLotteryCd), Absent(kTimes), Absent(kState)}},
        {"spin slot 1",
         spin(1),
         {0, 120, 2, {0, 1, 0}},
         {Text(kState, "0_1_0"), Int(kTimes, 2), Float(kLotteryCd, 120), Float(kLottery, t0, kFloatStep),
          TextNumber(kLotteryExact, t0)}},
        {"spin slot 0",
         spin(0),
         {0, 240, 1, {1, 2, 0}},
         {Text(kState, "1_2_0"), Int(kTimes, 1), Float(kLotteryCd, 240), TextNumber(kLotteryExact, t0)}},
        {"spin slot 2",
         spin(2),
         {0, 360, 0, {2, 3, 1}},
         {Text(kState, "2_3_1"), Int(kTimes, 0), Float(kLotteryCd, 360)}},
        {"no spin left: refused, the count stays at 0",
         [](TimeMgrTest& t) {
             // Two tries in a row, so a count that slipped below 0 would show.
             EXPECT_FALSE(t.mgr()->DoLottery(0));
             EXPECT_FALSE(t.mgr()->DoLottery(1));
         },
         {0, 360, 0, {2, 3, 1}},
         {Int(kTimes, 0), Text(kState, "2_3_1")}},
        // 360 - 250 = 110 left: two spins are due, the earliest-used slots 1 and 0 come back.
        {"restart 250 s later",
         [](TimeMgrTest& t) { t.Restart(250); },
         {0, 110, 2, {0, 0, 1}},
         {Int(kTimes, 0), Text(kState, "2_3_1"), Float(kLotteryCd, 360), TextNumber(kLotteryExact, t0)}},
        {"a frame changes nothing more", [](TimeMgrTest& t) { t.RunFrames(1); }, {0, 110, 2, {0, 0, 1}}, {}},
        {"the reward mode starts: slots are not freed again",
         [](TimeMgrTest& t) { t.mgr()->SaveTimeRecorder(kReward); },
         {180, 110, 2, {0, 0, 1}},
         {TextNumber(kRewardExact, t0 + 250), Int(kTimes, 0), Text(kState, "2_3_1")}},
        {"110 s of frames: the last spin returns",
         [](TimeMgrTest& t) { t.Live(110.5f); },
         {69.5f, 0, 3, {0, 0, 0}},
         {}},
        {"spin slot 2 again",
         spin(2),
         {69.5f, 120, 2, {0, 0, 1}},
         {Text(kState, "0_0_1"), Int(kTimes, 2), Float(kLotteryCd, 120),
          TextNumber(kLotteryExact, t0 + 360.5, 1e-6)}},
        {"a clock set back an hour: the stored cool-down stays, no slot is freed, the reward mode waits 180 "
         "s",
         [](TimeMgrTest& t) { t.Restart(-3600); },
         {180, 120, 2, {0, 0, 1}},
         {Int(kTimes, 2)}},
        {"two days skipped: everything is ready",
         [](TimeMgrTest& t) { t.Restart(2 * kDay + 3600); },
         {0, 0, 3, {0, 0, 0}},
         {Int(kTimes, 2), Text(kState, "0_0_1")}},
    });
    // Running out of spins and a clock set back are ordinary events and log no error, unlike a
    // slot number out of range.
    EXPECT_EQ(ErrorCount(), 0);
}

// Of 180 s, 100 pass on the clock during the restart and 30 in frames, leaving 50. The last
// restart adds 60, so 190 s have passed since the stamp and the pause is over.
TEST_F(TimeMgrTest, RewardModeStartedBeforeARestartKeepsItsSecondsExactly) {
    const Memory ready{0, 0, 3, {0, 0, 0}};
    Play({
        {"reward mode started",
         [](TimeMgrTest& t) {
             t.StartGame();
             t.mgr()->SaveTimeRecorder(kReward);
         },
         {180, 0, 3, {0, 0, 0}},
         {Float(kReward, t0, kFloatStep), TextNumber(kRewardExact, t0)}},
        {"restart 100 s later",
         [](TimeMgrTest& t) { t.Restart(100); },
         {80, 0, 3, {0, 0, 0}},
         {TextNumber(kRewardExact, t0)}},
        {"30 s of frames at time scale 0", [](TimeMgrTest& t) { t.Live(30); }, {50, 0, 3, {0, 0, 0}}, {}},
        {"the same day, 60 s after that", [](TimeMgrTest& t) { t.Restart(60); }, ready, {}},
    });
}

// The float decides whenever the text is missing, unreadable or in disagreement. In the second
// case the float says 50 s have passed and the text 100; the answers, 130 and 80 left, lie further
// apart than the 32 s tolerance, so the test can tell which was read.
TEST_F(TimeMgrTest, StampsOfAnOlderBuildAreReadFromTheFloat) {
    struct Case {
        const char* what;
        // The stored stamp as an older build left it; the exact text stays as it was.
        std::function<void()> edit;
        double expectLeft;
        double tolerance;
    };
    const std::vector<Case> cases = {
        {"no text beside the float", [] { engine::Prefs::DeleteKey(kRewardExact); }, 80, kFloatStep},
        {"a text that no longer agrees with the float",
         [] { engine::Prefs::SetFloat(kReward, static_cast<float>(t0 + 50)); }, 130, kFloatStep},
        {"a text that is not a number", [] { engine::Prefs::SetString(kRewardExact, "soon"); }, 80,
         kFloatStep},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The case before moved the clock by 100 s and left its settings behind, so both are put
        // back first.
        FixClock(kStartUtc);
        engine::Prefs::DeleteAll();
        engine::Prefs::SetFloat(kReward, static_cast<float>(t0));
        engine::Prefs::SetString(kRewardExact, std::to_string(t0));
        // The edit comes after both stamps are written and before the restart that loads them.
        c.edit();
        Restart(100);
        ASSERT_NE(mgr(), nullptr);
        EXPECT_NEAR(mgr()->RewardModeColdDown(), c.expectLeft, c.tolerance);
        // Elapsed and remaining time must add up to the 180 s pause: 100 + 80, or 50 + 130.
        EXPECT_NEAR(mgr()->GetTotalSecondsUtcNow(kReward), 180 - c.expectLeft, c.tolerance);
    }
}

TEST_F(TimeMgrTest, BadSlotsAndStoredJunkAreRefusedWithALogLine) {
    StartGame();
    TimeMgr* t = mgr();
    ASSERT_NE(t, nullptr);
    for (int bad : {-1, 3}) {
        EXPECT_FALSE(t->DoLottery(bad));
        EXPECT_EQ(t->GetLotteryState(bad), 0);
    }
    // Four calls with bad slots, but two errors in total.
    EXPECT_EQ(ErrorCount(), 2);
    ASSERT_TRUE(t->DoLottery(1));
    EXPECT_FALSE(t->DoLottery(1));  // slot 1 was used
    EXPECT_EQ(t->LotteryTimes(), 2);
    ExpectStored({Int(kTimes, 2), Text(kState, "0_1_0")}, "after one spin and three refusals");

    // Settings as found at a start and what the manager should make of them. Spins are held to
    // 0..3 and the cool-down to 360 s, three spins of 120: -1 and 480 load as 0 and 360, and 7
    // loads as 3.
    struct Junk {
        const char* state;
        int times;
        float coolDown;
        Memory memory;
    };
    // A restart at the stamp's own second: nothing elapsed.
    const std::vector<Junk> junk = {
        {"1_x_0", 2, 120, {0, 120, 2, {0, 0, 0}}},  // unreadable counters: every slot free
        {"0_1", 2, 120, {0, 120, 2, {0, 0, 0}}},
        {"0_1_2", -1, 480, {0, 360, 0, {0, 1, 2}}},  // an older build's negative count and overlong queue
        {"0_1_0", 7, 0, {0, 0, 3, {0, 1, 0}}},
    };
    // The stamp from the spin above stays in the settings; a row replaces just the three values
    // beside it.
    for (const Junk& j : junk) {
        SCOPED_TRACE(j.state);
        engine::Prefs::SetString(kState, j.state);
        engine::Prefs::SetInt(kTimes, j.times);
        engine::Prefs::SetFloat(kLotteryCd, j.coolDown);
        Restart(0);
        ASSERT_NE(mgr(), nullptr);
        EXPECT_EQ(mgr()->LotteryTimes(), j.memory.times);
        EXPECT_NEAR(mgr()->LotteryColdDown(), j.memory.lotteryCd, 1e-3);
        for (int i = 0; i < 3; ++i) EXPECT_EQ(mgr()->GetLotteryState(i), j.memory.slots[i]) << "slot " << i;
    }
}

TEST_F(TimeMgrTest, TickListenersHearOncePerRealSecond) {
    StartGame();
    TimeMgr* t = mgr();
    ASSERT_NE(t, nullptr);
    // With game time stopped, the ticks can come from real time only.
    engine::Time::SetTimeScale(0);
    int heard = 0;
    const int token = t->RegisterTimeTick([&] { ++heard; });
    EXPECT_EQ(heard, 1);  // at once, before any tick
    // Half a second past the third tick, so frame rounding cannot decide the count: 1 at once plus
    // 3.
    RunSeconds(3.5f, 0.25f);
    EXPECT_EQ(heard, 4);
    t->RemoveTimeTick(token);
    RunSeconds(2.5f, 0.25f);
    EXPECT_EQ(heard, 4);

    int refreshed = 0, ticks = 0;
    t->OnRefreshLotteryTimes.Add([&] { ++refreshed; });
    t->OnTimeTick.Add([&] { ++ticks; });
    // No frame runs between adding the listeners and the checks, so these notifications arrive
    // within the calls themselves.
    ASSERT_TRUE(t->DoLottery(0));
    EXPECT_EQ(refreshed, 1);
    EXPECT_EQ(ticks, 2);  // the stamp's own tick and one more
}

}  // namespace
