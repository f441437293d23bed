// The fader: alpha moves on real time at its speed, in steps of at least 0.01 s, and the
// callback runs once when the fade ends, before the next fade may start.
#include <gtest/gtest.h>

#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "tests/screens/ScreenFixture.h"

namespace {

using namespace Rotmarch;

class FaderTest : public screentest::ScreenTest {
protected:
    float Alpha() const { return fader->overlayColor().a; }
};

TEST_F(FaderTest, StartsAtItsInitialColour) {
    EXPECT_EQ(fader->overlayColor(), engine::Color(0, 0, 0, 0));
    auto* black = MakeFader({0, 0, 0, 1});
    RunFrames(1);
    EXPECT_EQ(FadeAnimationScript::GetInstance(), black);
    EXPECT_EQ(black->overlayColor(), engine::Color(0, 0, 0, 1));
    EXPECT_TRUE(black->FadeInComplete());
    EXPECT_TRUE(fader->FadeOutComplete());
}

TEST_F(FaderTest, TimedFadeRunsItsDurationOnRealTimeEvenWithTimeStopped) {
    for (float scale : {1.f, 0.f}) {
        SCOPED_TRACE(testing::Message() << "time scale " << scale);
        engine::Time::SetTimeScale(scale);
        int calls = 0;
        int frames = 0;
        fader->FadeOutBlack(0.3f, [&] {
            ++calls;
            EXPECT_FALSE(fader->enableAlphaAnimation);  // marked over before the callback
        });
        EXPECT_EQ(Alpha(), 1.f);
        float last = 1.f;
        while (calls == 0 && frames < 100) {
            RunFrames(1);
            ++frames;
            EXPECT_LE(Alpha(), last);  // only ever goes down
            last = Alpha();
        }
        EXPECT_EQ(calls, 1);
        EXPECT_EQ(Alpha(), 0.f);  // in the frame in which the callback ran
        EXPECT_NEAR(frames, 18, 1);
        RunFrames(10);
        EXPECT_EQ(calls, 1);
    }
    engine::Time::SetTimeScale(1.f);
}

TEST_F(FaderTest, StepsShorterThanAHundredthOfASecondWait) {
    fader->FadeInBlack(1.f, nullptr);
    RunFrames(1, 0.004f);
    EXPECT_EQ(Alpha(), 0.f);
    RunFrames(2, 0.004f);  // 0.012 s gathered: one step
    EXPECT_NEAR(Alpha(), 0.012f, 1e-4f);
}

TEST_F(FaderTest, UntimedFadeKeepsTheSpeedOfTheLastTimedOne) {
    struct Case {
        float timed;
        float expectSeconds;
    };
    for (const Case c : {Case{2.f, 2.f}, Case{0.3f, 0.3f}}) {
        SCOPED_TRACE(testing::Message() << "after a fade of " << c.timed << " s");
        bool done = false;
        fader->FadeInBlack(c.timed, [&] { done = true; });
        while (!done) RunFrames(1);
        EXPECT_NEAR(fader->animationSpeed, 1.f / c.timed, 1e-5f);
        done = false;
        const float start = engine::Time::realtimeSinceStartup();
        fader->FadeInBlack([&] { done = true; });
        while (!done) RunFrames(1);
        EXPECT_NEAR(engine::Time::realtimeSinceStartup() - start, c.expectSeconds, 2 * testsupport::kFrame);
    }
    // A duration of 0 keeps the speed.
    fader->FadeOutBlack(0.f, nullptr);
    EXPECT_NEAR(fader->animationSpeed, 1.f / 0.3f, 1e-4f);
}

TEST_F(FaderTest, ANewFadeStartedFromTheCallbackRunsToItsEnd) {
    int first = 0, second = 0;
    fader->FadeInBlack(0.2f, [&] {
        ++first;
        fader->FadeOutBlack(0.2f, [&] { ++second; });
    });
    RunSeconds(0.25f);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 0);
    EXPECT_TRUE(fader->enableAlphaAnimation);
    EXPECT_GT(Alpha(), 0.5f);  // the second fade starts from black
    RunSeconds(0.25f);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 1);
    EXPECT_EQ(Alpha(), 0.f);
}

TEST_F(FaderTest, AReplacedFadeNeverCallsBack) {
    int replaced = 0, current = 0;
    fader->FadeInBlack(0.2f, [&] { ++replaced; });
    RunFrames(3);
    fader->FadeOutBlack(0.2f, [&] { ++current; });
    RunSeconds(0.5f);
    EXPECT_EQ(replaced, 0);
    EXPECT_EQ(current, 1);
}

// A broken overlay (no renderer) is reported, and its fades still end on time and call back, so a
// scene change waiting for the callback is not stuck.
TEST_F(FaderTest, AFaderWithoutAnOverlayStillEndsItsFades) {
    engine::GameObject* obj = engine::GameObject::Create("BareFader");
    auto* bare = obj->AddComponent<FadeAnimationScript>();
    bare->initColor = {0, 0, 0, 0};
    RunFrames(1);
    EXPECT_EQ(ErrorCount(), 1);
    EXPECT_TRUE(LogContains("BareFader"));
    for (bool toBlack : {true, false}) {
        SCOPED_TRACE(toBlack ? "to black" : "to transparent");
        int calls = 0;
        if (toBlack)
            bare->FadeInBlack(0.3f, [&] { ++calls; });
        else
            bare->FadeOutBlack(0.3f, [&] { ++calls; });
        RunSeconds(0.2f);
        EXPECT_EQ(calls, 0);
        RunSeconds(0.15f);
        EXPECT_EQ(calls, 1);
        EXPECT_EQ(bare->overlayColor().a, toBlack ? 1.f : 0.f);
    }
}

TEST_F(FaderTest, NoFaderOnceItsSceneIsGone) {
    ASSERT_TRUE(engine::SceneManager::LoadSceneNow("Rotmarch_1_1"));
    EXPECT_EQ(FadeAnimationScript::GetInstance(), nullptr);  // the new one has not started yet
    RunFrames(1);
    FadeAnimationScript* next = FadeAnimationScript::GetInstance();
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(next->gameObject()->name(), "FadeOverlay");
    EXPECT_TRUE(next->FadeOutComplete());  // levels are seen at once
}

}  // namespace
