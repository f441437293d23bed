/*
 * Checks when routines start, resume and stop, by letting them write marks or counts and comparing
 * the result after a known number of frames. Routines are started on the fixture's probe or on a
 * probe of the test, and RunFrames or RunSeconds then drives them. The counters and mark lists are
 * locals of the tests, handed over as pointers, so a routine must not resume once those locals are
 * gone.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/core/Time.h"
#include "tests/engine/core/CoreProbes.h"

using namespace engine;
using coretest::Probe;
using Marks = std::vector<std::string>;

namespace {

// Stamps a mark with the current frame: "g2" written in frame 1 becomes "g2@1", so comparing mark
// lists checks order and timing together.
std::string At(const std::string& what) {
    return what + "@" + std::to_string(Time::frameCount());
}

enum class Wait { ZeroSeconds, ZeroRealSeconds, NextFrame, UntilTrue };

// None of these waits asks for more than the next frame, so a wait that is already over when it
// begins must behave like NextFrame.
Routine MarkAroundWait(Wait kind, Marks* marks) {
    marks->push_back(At("before"));
    if (kind == Wait::ZeroSeconds)
        co_await WaitForSeconds(0);
    else if (kind == Wait::ZeroRealSeconds)
        co_await WaitForSecondsRealtime(0);
    else if (kind == Wait::NextFrame)
        co_await NextFrame{};
    else
        co_await WaitUntil([] { return true; });
    marks->push_back(At("after"));
}

Routine Grandchild(Marks* m) {
    m->push_back(At("g1"));
    co_await NextFrame{};
    m->push_back(At("g2"));
    co_await NextFrame{};
    m->push_back(At("g3"));
}
Routine Instant(Marks* m) {
    m->push_back(At("instant"));
    co_return;
}
Routine Child(Marks* m) {
    m->push_back(At("c1"));
    co_await Grandchild(m);
    m->push_back(At("c2"));
    co_await Instant(m);
    co_await WaitForSeconds(0);
    m->push_back(At("c3"));
}
Routine Parent(Marks* m) {
    m->push_back(At("p1"));
    co_await Child(m);
    m->push_back(At("p2"));
}

// The first count falls into the start itself, so after n frames ticks is n + 1.
Routine Ticker(int* ticks) {
    for (;;) {
        ++*ticks;
        co_await NextFrame{};
    }
}

Routine Throws(Marks* m) {
    m->push_back(At("t1"));
    co_await NextFrame{};
    throw std::runtime_error("routine broke");
}
Routine ThrowsAtOnce(Marks* m) {
    m->push_back(At("thrown"));
    throw std::runtime_error("child broke");
    // Not reached, but needed: co_return makes this function a coroutine. Without it the throw
    // would happen in the plain call, before there is a routine to await.
    co_return;
}
Routine AwaitsAThrower(Marks* m) {
    co_await ThrowsAtOnce(m);
    m->push_back(At("after child"));
}

class RoutineTest : public coretest::CoreTest {
protected:
    Probe* owner = nullptr;
    void SetUp() override {
        CoreTest::SetUp();
        owner = Probe::AddTo(GameObject::Create("Owner"), "owner");
    }
};

TEST_F(RoutineTest, FirstSegmentRunsAtOnceAndAnEmptyWaitResumesNextFrame) {
    for (Wait kind : {Wait::ZeroSeconds, Wait::ZeroRealSeconds, Wait::NextFrame, Wait::UntilTrue}) {
        SCOPED_TRACE(static_cast<int>(kind));
        // Started between frames.
        Marks outside;
        const long f = Time::frameCount();
        owner->StartRoutine(MarkAroundWait(kind, &outside));
        EXPECT_EQ(outside, (Marks{At("before")})) << "the first segment runs inside StartRoutine";
        RunFrames(1);
        EXPECT_EQ(outside, (Marks{"before@" + std::to_string(f), "after@" + std::to_string(f + 1)}));
        // Started inside Update: resumes next frame, not later in the same frame.
        Marks inside;
        // The number of the frame that RunFrames is about to run. The hook compares against it so
        // that one frame starts the routine and the later Updates do not start more.
        const long g = Time::frameCount() + 1;
        owner->onUpdate = [&](Probe& p) {
            if (Time::frameCount() == g) p.StartRoutine(MarkAroundWait(kind, &inside));
        };
        RunFrames(1);
        EXPECT_EQ(inside, (Marks{"before@" + std::to_string(g)}));
        RunFrames(2);
        EXPECT_EQ(inside, (Marks{"before@" + std::to_string(g), "after@" + std::to_string(g + 1)}));
        // The hook refers to locals of this pass, so it has to be taken off before they go.
        owner->onUpdate = nullptr;
    }
}

// Game-time waits follow the time scale; real-time waits do not.
TEST_F(RoutineTest, WaitsAtDifferentTimeScales) {
    struct Case {
        float scale;
        float notYet;  // real seconds after which the 1 s game-time wait has not ended
        float done;    // ... and after which it has (0: never within 5 s)
    };
    // One second of game time takes 1 / scale real seconds: 1, 0.5 and 2 give 1, 2 and 0.5
    // seconds, and each pair of times lies just before and just after that. At scale 0 the wait
    // has no end, so done is 0 and its check is skipped.
    const std::vector<Case> cases = {{1, 0.9f, 1.1f}, {0.5f, 1.9f, 2.1f}, {2, 0.45f, 0.55f}, {0, 5, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.scale);
        Time::SetTimeScale(c.scale);
        Marks m;
        auto game = [](Marks* m) -> Routine {
            co_await WaitForSeconds(1);
            m->push_back("game");
        };
        auto real = [](Marks* m) -> Routine {
            co_await WaitForSecondsRealtime(1);
            m->push_back("real");
        };
        owner->StartRoutine(game(&m));
        owner->StartRoutine(real(&m));
        const double t0 = Time::timeAsDouble();
        RunSeconds(c.notYet);
        EXPECT_EQ(std::count(m.begin(), m.end(), "game"), 0);
        EXPECT_NEAR(Time::timeAsDouble() - t0, c.notYet * c.scale, 0.05);
        if (c.done > 0) {
            RunSeconds(c.done - c.notYet);
            EXPECT_EQ(std::count(m.begin(), m.end(), "game"), 1);
        }
        // At scale 2 just 0.55 real seconds have passed by now, so this adds enough for the
        // real-time wait of one second to end in each case.
        RunSeconds(1.1f);
        EXPECT_EQ(std::count(m.begin(), m.end(), "real"), 1) << "real time goes on at any scale";
        if (c.scale == 0) {
            EXPECT_EQ(Time::deltaTime(), 0.f);
            EXPECT_GT(Time::unscaledDeltaTime(), 0.f);
            EXPECT_EQ(Time::timeAsDouble(), t0) << "game time stands still";
            EXPECT_EQ(std::count(m.begin(), m.end(), "game"), 0);
        }
        // At scale 0 the game-time routine is still waiting and holds a pointer to m, which ends
        // with this pass.
        owner->StopAllRoutines();
    }
    Time::SetTimeScale(1);
}

TEST_F(RoutineTest, NestedRoutinesRunToTheirEndBeforeTheirCallerGoesOn) {
    Marks m;
    owner->StartRoutine(Parent(&m));
    EXPECT_EQ(m, (Marks{"p1@0", "c1@0", "g1@0"}));
    RunFrames(4);
    // Frame 2 shows how control comes back: Grandchild ends, Child goes on in the same frame, and
    // Instant, which never waits, costs no frame either. Only the empty wait after it moves c3 to
    // frame 3, where the end of Child lets Parent finish at once.
    EXPECT_EQ(m, (Marks{"p1@0", "c1@0", "g1@0", "g2@1", "g3@2", "c2@2", "instant@2", "c3@3", "p2@3"}));
    EXPECT_EQ(Routines::Count(), 0);
}

TEST_F(RoutineTest, RoutinesStopWithTheirOwner) {
    struct Case {
        const char* name;
        std::function<void(Probe*, const RoutineHandle&)> stop;
        int ticksAfter;  // ticks in the frames after the call (a deferred destroy lets one more run)
    };
    const std::vector<Case> cases = {
        {"Destroy", [](Probe* p, const RoutineHandle&) { Destroy(p->gameObject()); }, 1},
        {"DestroyImmediate", [](Probe* p, const RoutineHandle&) { DestroyImmediate(p->gameObject()); }, 0},
        {"component destroyed", [](Probe* p, const RoutineHandle&) { DestroyImmediate(p); }, 0},
        {"parent deactivated",
         [](Probe* p, const RoutineHandle&) { p->transform()->parent()->gameObject()->SetActive(false); }, 0},
        {"StopAllRoutines", [](Probe* p, const RoutineHandle&) { p->StopAllRoutines(); }, 0},
        {"StopRoutine", [](Probe* p, const RoutineHandle& h) { p->StopRoutine(h); }, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject* parent = GameObject::Create("Parent");
        Probe* p = Probe::AddTo(GameObject::Create("Child", parent->transform()), "child");
        int ticks = 0, other = 0;
        RoutineHandle h = p->StartRoutine(Ticker(&ticks));
        owner->StartRoutine(Ticker(&other));
        RunFrames(2);
        EXPECT_EQ(ticks, 3);
        EXPECT_TRUE(h.running());
        // In some cases p is destroyed by this call, so from here on the test looks at the handle,
        // the counters and the parent only.
        c.stop(p, h);
        RunFrames(3);
        EXPECT_EQ(ticks, 3 + c.ticksAfter);
        EXPECT_FALSE(h.running());
        // One count at the start, two frames before the stop and three after it make 6.
        EXPECT_EQ(other, 6) << "other routines go on";
        parent->SetActive(true);
        RunFrames(1);
        EXPECT_EQ(ticks, 3 + c.ticksAfter) << "a stopped routine does not come back";
        owner->StopAllRoutines();
        EXPECT_EQ(Routines::Count(), 0);
        DestroyImmediate(parent);
    }
}

TEST_F(RoutineTest, WaitUntilChecksOncePerFrame) {
    int checks = 0;
    bool ready = false;
    Marks m;
    auto r = [](int* checks, bool* ready, Marks* m) -> Routine {
        co_await WaitUntil([=] {
            ++*checks;
            return *ready;
        });
        m->push_back(At("ready"));
    };
    owner->StartRoutine(r(&checks, &ready, &m));
    RunFrames(3);
    // The three checks belong to frames 1 to 3, so the condition is not tried inside StartRoutine.
    // The fourth comes in frame 4, finds ready set and is the last.
    EXPECT_EQ(checks, 3);
    ready = true;
    RunFrames(2);
    EXPECT_EQ(m, (Marks{"ready@4"}));
    EXPECT_EQ(checks, 4);
}

TEST_F(RoutineTest, ExceptionsStopOnlyTheirRoutine) {
    Marks m;
    int ticks = 0;
    owner->StartRoutine(Ticker(&ticks));
    owner->StartRoutine(Throws(&m));
    owner->StartRoutine(AwaitsAThrower(&m));
    auto badWait = []() -> Routine {
        co_await WaitUntil([]() -> bool { throw std::runtime_error("bad condition"); });
    };
    owner->StartRoutine(badWait());
    RunFrames(3);
    EXPECT_EQ(m, (Marks{"t1@0", "thrown@0"}));
    EXPECT_EQ(ticks, 4);
    // One error for each of the three failing routines. The child's exception also ends the
    // routine that awaits it, yet it is reported once.
    EXPECT_EQ(ErrorCount(), 3);
    EXPECT_TRUE(LogContains("routine of Probe on 'Owner': routine broke"));
    EXPECT_TRUE(LogContains("child broke"));
    EXPECT_TRUE(LogContains("bad condition"));
    EXPECT_EQ(Routines::Count(), 1);
}

// A routine that destroys its own object goes on to its next wait and is then dropped (run this
// under AddressSanitizer).
TEST_F(RoutineTest, RoutineThatDestroysItsOwnObject) {
    Marks m;
    auto r = [](Probe* self, Marks* m) -> Routine {
        co_await NextFrame{};
        DestroyImmediate(self->gameObject());
        // The probe and its object are still used after their destruction, so their memory has to
        // last until this routine gives up control.
        self->hits += 1;
        m->push_back(At(self->label + " " + self->gameObject()->name()));
        co_await NextFrame{};
        m->push_back("never");
    };
    owner->StartRoutine(r(owner, &m));
    RunFrames(4);
    EXPECT_EQ(m, (Marks{"owner Owner@1"}));
    EXPECT_EQ(Routines::Count(), 0);
}

TEST_F(RoutineTest, RoutinesDoNotStartOnInactiveObjects) {
    owner->gameObject()->SetActive(false);
    Marks m;
    // The Routine is made before StartRoutine can refuse it, so the empty list also shows that a
    // routine does nothing until it is started.
    EXPECT_FALSE(owner->StartRoutine(MarkAroundWait(Wait::NextFrame, &m)));
    EXPECT_TRUE(m.empty());
    EXPECT_TRUE(LogContains("StartRoutine on inactive 'Owner'"));
}

}  // namespace
