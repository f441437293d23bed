// Interval timers on game time, alone and in the shared table of 100 slots.
#include <gtest/gtest.h>

#include <vector>

#include "core/GameApp.h"
#include "core/Timer.h"
#include "core/TimerManager.h"
#include "core/TimerName.h"
#include "engine/core/Time.h"
#include "tests/support/GameTest.h"

namespace timertest {

using Rotmarch::Timer;
using Rotmarch::TimerManager;
using Rotmarch::TimerName;

// Checks that a timer becomes ready once strictly more game time than its interval has passed
// since it was set or last done. The first test walks single timers through tables of steps; the
// others use the manager's shared slots, which are addressed by index and keep their state between
// calls. Asking does not restart a timer, Do does, so a caller asks first and calls Do when it
// acts.
constexpr float kStep = 0.25f;

class TimerTest : public testsupport::GameTest {};

// One row: advance, maybe act, then the expected readiness.
struct Step {
    float timeScale;
    float runBefore;  // real seconds
    bool doIt;        // Do() before asking
    bool ready;
};

// With an interval of 1, a timer done at 0 is still waiting at exactly 1 s and ready at 1.25 s.
TEST_F(TimerTest, TimerIsReadyOnceMoreThanItsIntervalHasPassed) {
    Timer never;
    EXPECT_FALSE(never.Ready());
    RunSeconds(20, kStep);
    EXPECT_FALSE(never.Ready());  // not set: never ready, however long

    struct Case {
        const char* what;
        // True makes the timer ready as soon as it is set; false makes it wait one interval first.
        bool doAtStart;
        std::vector<Step> steps;
    };
    const std::vector<Case> cases = {
        {"ready at once",
         true,
         {{1, 0, false, true}, {1, 0, true, false}, {1, 1, false, false}, {1, kStep, false, true}}},
        {"waits one interval",
         false,
         {{1, 0, false, false}, {1, 1, false, false}, {1, kStep, false, true}, {1, 0, true, false}}},
        {"stands still at time scale 0", false, {{0, 5, false, false}, {1, 1.25f, false, true}}},
    };
    for (const Case& c : cases) {
        // The timer is set at normal speed whatever scale the last row of the case before left.
        engine::Time::SetTimeScale(1);
        Timer timer;
        timer.SetTimer(1, c.doAtStart);
        EXPECT_TRUE(timer.start) << c.what;
        for (size_t i = 0; i < c.steps.size(); ++i) {
            const Step& s = c.steps[i];
            engine::Time::SetTimeScale(s.timeScale);
            // Quarter steps are exact in binary, so four of them make exactly 1 and the row on the
            // boundary does not hang on rounding.
            RunSeconds(s.runBefore, kStep);
            if (s.doIt) timer.Do();
            EXPECT_EQ(timer.Ready(), s.ready) << c.what << ", step " << i;
        }
    }
}

TEST_F(TimerTest, SharedSlotsAreIndependentAndReplacedBySetTimer) {
    TimerManager& timers = TimerManager::GetInstance();
    EXPECT_EQ(&TimerManager::GetInstance(), &timers);
    // Moves game time well past 0.5 s, so AUTOLOCK would look ready below if its wait were counted
    // from 0 and not from SetTimer.
    RunSeconds(10, kStep);

    timers.SetTimer(TimerName::ZOMBIE_AUDIO, 8, true);
    timers.SetTimer(TimerName::AUTOLOCK, 0.5f, false);
    timers.SetTimer(99, 1, true);
    EXPECT_TRUE(timers.Ready(TimerName::ZOMBIE_AUDIO));
    EXPECT_FALSE(timers.Ready(TimerName::AUTOLOCK));
    EXPECT_TRUE(timers.Ready(99));

    timers.Do(TimerName::ZOMBIE_AUDIO);  // one zombie shouted: the others wait
    EXPECT_FALSE(timers.Ready(TimerName::ZOMBIE_AUDIO));
    EXPECT_TRUE(timers.Ready(99));
    RunSeconds(0.75f, kStep);
    EXPECT_TRUE(timers.Ready(TimerName::AUTOLOCK));
    EXPECT_FALSE(timers.Ready(TimerName::ZOMBIE_AUDIO));
    // 0.75 + 7.5 = 8.25 s since Do, just over the interval of 8.
    RunSeconds(7.5f, kStep);
    EXPECT_TRUE(timers.Ready(TimerName::ZOMBIE_AUDIO));

    // The slot was ready a moment ago; setting it again drops that and starts a new wait.
    timers.SetTimer(TimerName::ZOMBIE_AUDIO, 8, false);  // replaces what the slot held
    EXPECT_FALSE(timers.Ready(TimerName::ZOMBIE_AUDIO));
    EXPECT_EQ(ErrorCount(), 0);
}

TEST_F(TimerTest, UnsetAndOutOfRangeSlotsAreNeverReady) {
    TimerManager& timers = TimerManager::GetInstance();
    timers.SetTimer(5, 1, true);
    RunSeconds(5, kStep);
    Rotmarch::GameApp::ResetProcess();  // a new process starts with every slot empty
    // Set as ready at once and then left for 5 s, the slot would answer true if the reset had kept
    // it.
    EXPECT_FALSE(timers.Ready(5));

    // Two older enemy kinds ask for the nurse slot that nothing sets.
    timers.Do(TimerName::NURSE_AUDIO);
    EXPECT_FALSE(timers.Ready(TimerName::NURSE_AUDIO));
    EXPECT_EQ(ErrorCount(), 0);

    // The nearest indexes outside the table on either side. SetTimer, Do and Ready log one error
    // each, so two indexes give 6, while the unset slot above logs none.
    for (int index : {-1, 100}) {
        timers.SetTimer(index, 1, true);
        timers.Do(index);
        EXPECT_FALSE(timers.Ready(index)) << index;
    }
    EXPECT_EQ(ErrorCount(), 6);
    EXPECT_TRUE(LogContains("TimerManager.Ready: slot 100 is outside 0..99"));
}

}  // namespace timertest
