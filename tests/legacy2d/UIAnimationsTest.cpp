// The translate and rotate tracks stepped as the screen loader steps them: Update, then the getter,
// once a frame.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "legacy2d/UIAnimations.h"

using legacy2d::UIAnimations;
using State = UIAnimations::state;

namespace {

// x of the translate track after each of the frames of dt.
std::vector<float> Steps(UIAnimations& a, int frames, float dt) {
    std::vector<float> xs;
    for (int i = 0; i < frames; ++i) {
        a.Update(dt);
        xs.push_back(a.GetTranslate().x);
    }
    return xs;
}

UIAnimations Track(bool restore, bool loop, bool reverse, float time = 1) {
    UIAnimations a;
    a.SetTranslate(time, {10, 0}, restore, loop, reverse);
    a.Reset();
    a.Start();
    return a;
}

TEST(UIAnimationsTest, TranslateRunsByTheirOptions) {
    struct Case {
        const char* name;
        bool restore, loop, reverse;
        std::vector<float> xs;  // frames of 0.5 s
        bool running;
    };
    const Case cases[] = {
        // reaches the end, shows it in `end`, stops there
        {"plain", false, false, false, {5, 10, 10, 10, 10}, false},
        {"reverse alone changes nothing", false, false, true, {5, 10, 10, 10, 10}, false},
        // the end value is shown one frame longer before a loop, restore or way back acts
        // the end for one frame, then back at the start
        {"restore", true, false, false, {5, 10, 10, 0, 0}, false},
        // the way back over another second, then stopped at the start
        {"restore reverse", true, false, true, {5, 10, 10, 10, 5, 0, 0, 0}, false},
        // swings forever
        {"loop reverse", false, true, true, {5, 10, 10, 10, 5, 0, 0, 0, 5, 10}, true},
        // jumps back to the start and goes again
        {"loop", false, true, false, {5, 10, 10, 10, 5, 10, 10}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UIAnimations a = Track(c.restore, c.loop, c.reverse);
        EXPECT_TRUE(a.IsTranslating());
        EXPECT_EQ(Steps(a, static_cast<int>(c.xs.size()), 0.5f), c.xs);
        EXPECT_EQ(a.IsRuning(), c.running);
    }
}

TEST(UIAnimationsTest, ResetGoesBackToTheOriginalStartAndSign) {
    UIAnimations a = Track(false, true, true);
    Steps(a, 4, 0.5f);  // at (10, 0), the offset now pointing back
    EXPECT_EQ(a.translate_offset.x, -10);
    a.Reset();
    EXPECT_EQ(a.translate_start.x, 0);
    EXPECT_EQ(a.translate_offset.x, 10);
    a.Start();
    EXPECT_EQ(Steps(a, 2, 0.5f), (std::vector<float>{5, 10})) << "the same run as the first time";

    UIAnimations r = Track(true, false, true);
    Steps(r, 8, 0.5f);
    r.Reset();
    r.Start();
    EXPECT_EQ(Steps(r, 6, 0.5f), (std::vector<float>{5, 10, 10, 10, 5, 0})) << "restore and reverse again";
}

TEST(UIAnimationsTest, ZeroOrNegativeTimeJumpsToTheEnd) {
    for (float time : {0.f, -1.f}) {
        SCOPED_TRACE(time);
        UIAnimations a = Track(false, false, false, time);
        a.SetRotate(time, 1.5f, false, false, false);
        a.Reset();
        a.Start();
        a.Update(0.016f);
        EXPECT_EQ(a.GetTranslate().x, 10);
        const float r = a.GetRotate();
        EXPECT_FALSE(std::isnan(r));
        EXPECT_FLOAT_EQ(r, 1.5f);
        Steps(a, 2, 0.016f);
        EXPECT_FALSE(a.IsTranslating());
    }
}

TEST(UIAnimationsTest, RotateAndStop) {
    UIAnimations a;
    a.SetTranslate(2, {10, 0}, false, true, false);
    a.SetRotate(1, 1.f, true, false, false);
    a.Reset();
    a.Start();
    a.Update(0.25f);
    EXPECT_FLOAT_EQ(a.GetRotate(), 0.25f);
    a.Stop();
    EXPECT_FALSE(a.IsTranslating());
    EXPECT_TRUE(a.IsRotating()) << "Stop leaves the rotate track";
    a.Update(1);
    EXPECT_FLOAT_EQ(a.GetRotate(), 1.f);
    EXPECT_FLOAT_EQ(a.GetRotate(), 0.f) << "restored";
    EXPECT_FALSE(a.IsRuning());

    UIAnimations empty;
    empty.Start();
    EXPECT_FALSE(empty.IsRuning()) << "no tracks present";
}

}  // namespace
