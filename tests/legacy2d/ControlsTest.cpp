// Each touch control through scripted touches: what it consumes, which events it raises, and the
// finger it follows.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <numbers>
#include <string>

#include "legacy2d/UIBlock.h"
#include "legacy2d/UIClickButton.h"
#include "legacy2d/UIImage.h"
#include "legacy2d/UIJoystickButton.h"
#include "legacy2d/UIManager.h"
#include "legacy2d/UIMove.h"
#include "legacy2d/UIPushButton.h"
#include "legacy2d/UIRotate.h"
#include "legacy2d/UISelectButton.h"
#include "legacy2d/UIWheelButton.h"
#include "legacy2d/UIZoom.h"
#include "tests/legacy2d/Legacy2DSupport.h"

using l2dtest::Touch;
using legacy2d::TouchPhase;
using legacy2d::UIButtonBase;

namespace {

// Plays scripted touches into single controls and compares what HandleInput returns, and the
// events that reach a recording parent, with what each step expects. Play is the shared driver; a
// control keeps its state between calls, so a second Play can continue a gesture begun in the
// first. The controls given to Play have the rectangle from 100 to 200 on both axes with its
// centre at (150, 150), which the expected angles and distances rest on. Angles are in radians
// from the positive x axis, growing towards positive y.
constexpr float kPi = std::numbers::pi_v<float>;
// One letter for each phase, so that a step fits on one row of the tables.
constexpr auto B = TouchPhase::Began, M = TouchPhase::Moved, S = TouchPhase::Stationary,
               E = TouchPhase::Ended, C = TouchPhase::Canceled;

// An expected event: w is compared with wparam and l with lparam. Both default to 0, so a row that
// names only a command also demands that both parameters are 0.
struct Raised {
    int command;
    float w = 0, l = 0;
};

// One touch and its outcome: the phase, place and finger to send, the expected return value, and
// the exact events in order. An empty list demands that nothing is raised.
struct Step {
    TouchPhase phase;
    float x, y;
    int finger;
    bool consumed;
    std::vector<Raised> events;
};

// Runs the steps on a control whose rectangle is (100, 100, 100, 100) and checks each.
void Play(legacy2d::UIControl& control, const std::vector<Step>& steps) {
    // A new recorder for each call; a control that is played twice is added to the new one before
    // its next touch.
    l2dtest::Recorder parent;
    parent.Add(&control);
    for (size_t i = 0; i < steps.size(); ++i) {
        const Step& s = steps[i];
        SCOPED_TRACE("step " + std::to_string(i));
        // Cleared at each step, so that an event is charged to the touch that raised it.
        parent.events.clear();
        EXPECT_EQ(control.HandleInput(Touch(s.phase, s.x, s.y, s.finger)), s.consumed);
        // Fatal, because the loop below indexes both lists by the same k. It leaves Play only; the
        // calling test goes on.
        ASSERT_EQ(parent.events.size(), s.events.size());
        for (size_t k = 0; k < s.events.size(); ++k) {
            EXPECT_EQ(parent.events[k].command, s.events[k].command);
            EXPECT_NEAR(parent.events[k].wparam, s.events[k].w, 1e-3f);
            EXPECT_NEAR(parent.events[k].lparam, s.events[k].l, 1e-3f);
        }
    }
}

// Builds a control of the given kind on the rectangle that Play's steps assume. The result
// converts to a pointer to UIButtonBase, which lets one table hold different buttons.
template <class T>
std::unique_ptr<T> Made() {
    auto c = std::make_unique<T>();
    c->SetRect({100, 100, 100, 100});
    return c;
}

TEST(ControlsTest, ButtonsFollowTheirFingerAndRaiseTheirCommands) {
    // One row of the table. It holds a factory rather than a control, so each case starts from an
    // untouched button; end is the state expected after the last step.
    struct Case {
        const char* name;
        std::function<std::unique_ptr<legacy2d::UIButtonBase>()> make;
        std::vector<Step> steps;
        UIButtonBase::State end;
    };
    // In the push case the release at (300, 150) is outside and does not use up a turn, so the
    // next release inside raises Up, not Down. In the wheel case (160, 150) lies at angle 0, (150,
    // 190) at pi/2 and (150, 10) at 3pi/2; the last is outside the rectangle, yet the held finger
    // is still followed.
    const Case cases[] = {
        {"click: out and back in, released inside",
         [] { return Made<legacy2d::UIClickButton>(); },
         {{B, 50, 50, 0, false, {}},
          {B, 150, 150, 0, true, {}},
          {M, 250, 150, 0, true, {}},
          {M, 150, 150, 0, true, {}},
          {M, 150, 150, 1, false, {}},  // another finger
          {E, 150, 150, 0, true, {{legacy2d::UIClickButton::Click}}}},
         UIButtonBase::State::Normal},
        {"click: released outside raises nothing",
         [] { return Made<legacy2d::UIClickButton>(); },
         {{B, 150, 150, 0, true, {}}, {M, 250, 150, 0, true, {}}, {E, 250, 150, 0, true, {}}},
         UIButtonBase::State::Normal},
        {"click: cancelled stays pressed, a second finger takes it over",
         [] { return Made<legacy2d::UIClickButton>(); },
         {{B, 150, 150, 0, true, {}},
          {C, 150, 150, 0, true, {}},
          {S, 150, 150, 0, true, {}},
          {B, 120, 120, 1, true, {}},
          {E, 150, 150, 0, false, {}},
          {E, 120, 120, 1, true, {{legacy2d::UIClickButton::Click}}}},
         UIButtonBase::State::Normal},
        {"push: down on one release inside, up on the next, nothing outside",
         [] { return Made<legacy2d::UIPushButton>(); },
         {{B, 150, 150, 0, true, {}},
          {E, 150, 150, 0, true, {{legacy2d::UIPushButton::Down}}},
          {B, 150, 150, 0, true, {}},
          {E, 300, 150, 0, true, {}},
          {E, 150, 150, 0, false, {}},  // released already
          {B, 150, 150, 0, true, {}},
          {E, 150, 150, 0, true, {{legacy2d::UIPushButton::Up}}}},
         UIButtonBase::State::Normal},
        {"select: once, then nothing more",
         [] { return Made<legacy2d::UISelectButton>(); },
         {{B, 150, 150, 0, true, {}},
          {E, 150, 150, 0, true, {{legacy2d::UISelectButton::Select}}},
          {B, 150, 150, 0, true, {}},
          {E, 150, 150, 0, true, {}}},
         UIButtonBase::State::Pressed},
        {"wheel: the finger's angle about the centre, kept on release",
         [] { return Made<legacy2d::UIWheelButton>(); },
         {{B, 160, 150, 0, true, {{legacy2d::UIWheelButton::Down}}},
          {M, 150, 190, 0, true, {{legacy2d::UIWheelButton::Rotate, kPi / 2}}},
          {M, 150, 10, 0, true, {{legacy2d::UIWheelButton::Rotate, 3 * kPi / 2}}},
          {E, 150, 10, 0, true, {{legacy2d::UIWheelButton::Up}}}},
         UIButtonBase::State::Normal},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto control = c.make();
        Play(*control, c.steps);
        EXPECT_EQ(control->GetState(), c.end);
    }

    legacy2d::UIWheelButton wheel;
    wheel.SetRect({100, 100, 100, 100});
    // The bare 0, 1 and 2 stand where the wheel case above names Down, Rotate and Up. (100, 150)
    // lies straight left of the centre, hence pi.
    Play(wheel,
         {{B, 150, 150, 0, true, {{0}}}, {M, 100, 150, 0, true, {{1, kPi}}}, {E, 100, 150, 0, true, {{2}}}});
    EXPECT_FLOAT_EQ(wheel.Direction(), kPi);
    EXPECT_FLOAT_EQ(wheel.GetRotate(), kPi) << "every look turned";

    legacy2d::UISelectButton select;
    select.SetRect({100, 100, 100, 100});
    Play(select, {{B, 150, 150, 0, true, {}}, {E, 150, 150, 0, true, {{0}}}});
    // A selected button raises nothing more, as the table shows; clearing it by hand makes the
    // same press and release raise the event again.
    select.Set(false);
    Play(select, {{B, 150, 150, 0, true, {}}, {E, 150, 150, 0, true, {{0}}}});
}

TEST(ControlsTest, ButtonLooksFollowStateAndEnable) {
    auto mat = l2dtest::MaterialOfSize(64, 64);
    legacy2d::UIClickButton b;
    b.SetRect({100, 100, 40, 20});
    // States 0 to 2 take rectangles 40 wide and 10 high at y 0, 10 and 20. The control itself is
    // 20 high, so the size check below can tell the two apart.
    for (int i = 0; i < 3; ++i) b.SetTexture(UIButtonBase::State(i), mat, {0, float(10 * i), 40, 10});
    b.SetHoverSprite(mat, {0, 40, 8, 8}, {5, 0});
    l2dtest::Recorder parent;
    parent.Add(&b);
    // Empties the record before drawing, so each result lists the sprites of a single Draw, in
    // drawing order.
    auto drawn = [&] {
        parent.drawn.clear();
        b.Draw();
        return parent.drawn;
    };
    EXPECT_EQ(drawn(), (std::vector<legacy2d::UISprite*>{&b.sprite(0)}));
    EXPECT_EQ(b.sprite(1).Size(), legacy2d::vec2(40, 10)) << "the size of its texture rectangle";
    // Sprites are placed by their centre: 100 + 40/2 and 100 + 20/2 give (120, 110).
    EXPECT_EQ(b.sprite(2).Position(), legacy2d::vec2(120, 110));
    b.HandleInput(Touch(B, 110, 110));
    EXPECT_EQ(drawn(), (std::vector<legacy2d::UISprite*>{&b.sprite(1), b.hoverSprite()}));
    // The control's centre (120, 110) plus the offset (5, 0) given with the hover sprite.
    EXPECT_EQ(b.hoverSprite()->Position(), legacy2d::vec2(125, 110));
    // Disabled in the middle of a press: the disabled look wins over the pressed one, and the
    // hover sprite goes too.
    b.SetEnable(false);
    EXPECT_EQ(drawn(), (std::vector<legacy2d::UISprite*>{&b.sprite(2)}));
    EXPECT_THROW(b.SetSpriteColor(3, {}), std::out_of_range);
}

TEST(ControlsTest, JoystickDistanceBoundsAndKnob) {
    // A finger place with the bounds and the expected result. (153, 150) is 3 from the centre and
    // is raised to 10; (150, 230) is 80 away and is cut to 50; with both bounds at -1 the same 80
    // stands; 30 lies between the bounds and is kept.
    struct Case {
        const char* name;
        float minD, maxD;
        legacy2d::vec2 finger;
        float distance, direction;
    } cases[] = {
        {"raised to the minimum", 10, 50, {153, 150}, 10, 0},
        {"lowered to the maximum", 10, 50, {150, 230}, 50, kPi / 2},
        {"no bounds: the true distance", -1, -1, {150, 70}, 80, 3 * kPi / 2},
        {"straight below is 3pi/2, never -pi/2", 10, 50, {150, 120}, 30, 3 * kPi / 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        legacy2d::UIJoystickButton j;
        j.SetMinDistance(c.minD);
        j.SetMaxDistance(c.maxD);
        j.SetRect({100, 100, 100, 100});
        // Finger 1 touches the same point first and must be ignored, since finger 0 holds the
        // stick. The event carries the direction in wparam and the bounded distance in lparam.
        Play(j, {{B, 150, 150, 0, true, {{legacy2d::UIJoystickButton::Down}}},
                 {M, c.finger.x, c.finger.y, 1, false, {}},
                 {M,
                  c.finger.x,
                  c.finger.y,
                  0,
                  true,
                  {{legacy2d::UIJoystickButton::Move, c.direction, c.distance}}}});
        // The knob sits at the bounded distance, not under the finger: with the finger at y 230
        // and a maximum of 50 it stops at y 200.
        const legacy2d::vec2 knob = j.sprite(0).Position();
        EXPECT_NEAR(knob.x, 150 + c.distance * std::cos(c.direction), 1e-3f);
        EXPECT_NEAR(knob.y, 150 + c.distance * std::sin(c.direction), 1e-3f);
        // Continues the same gesture; finger 0 is still held, so its release counts even far
        // outside the rectangle.
        Play(j, {{E, 300, 300, 0, true, {{legacy2d::UIJoystickButton::Up}}}});
        EXPECT_EQ(j.sprite(2).Position(), legacy2d::vec2(150, 150)) << "back to the centre";
        EXPECT_EQ(j.Distance(), 0);
        EXPECT_EQ(j.GetState(), UIButtonBase::State::Normal);
    }
}

// The image remembers a press wherever it lands and without consuming it, so the press at (20, 20)
// still leads to a click when released inside. The second release has no press before it, and the
// last one is outside, so neither raises anything.
TEST(ControlsTest, ImageAndBlocker) {
    legacy2d::UIImage img;
    img.SetRect({100, 100, 100, 100});
    // Only the ending touch of a click that began on any place is consumed.
    Play(img, {{B, 20, 20, 0, false, {}},
               {M, 150, 150, 0, false, {}},
               {E, 150, 150, 0, true, {{0}}},
               {E, 150, 150, 0, false, {}},
               {B, 150, 150, 1, false, {}},
               {E, 250, 150, 1, false, {}}});

    legacy2d::UIBlock block;
    block.SetRect({100, 100, 100, 100});
    // The blocker needs no press first: each phase is consumed on position alone.
    for (TouchPhase p : {B, M, S, E, C}) {
        EXPECT_TRUE(block.HandleInput(Touch(p, 150, 150)));
        EXPECT_FALSE(block.HandleInput(Touch(p, 250, 150)));
    }
}

TEST(ControlsTest, AClickButtonOnTopHidesTheClickFromTheImageBelow) {
    // The root's dispatch without its scene object: the controls only need a parent.
    struct Root : l2dtest::Recorder {
        std::vector<legacy2d::UIControl*> list;
        bool Dispatch(legacy2d::UITouchInner t) {
            // Walks from the back, so the control added last gets the touch first, and the first
            // one to consume it ends the walk. Disabled controls are passed over without seeing
            // the touch.
            for (auto it = list.rbegin(); it != list.rend(); ++it)
                if ((*it)->Enable() && (*it)->HandleInput(t)) return true;
            return false;
        }
    } root;
    legacy2d::UIImage img;
    img.SetRect({100, 100, 100, 100});
    legacy2d::UIClickButton button;
    button.SetRect({120, 120, 40, 40});
    for (legacy2d::UIControl* c :
         {static_cast<legacy2d::UIControl*>(&img), static_cast<legacy2d::UIControl*>(&button)}) {
        root.Add(c);
        root.list.push_back(c);
    }
    // (130, 130) lies in both rectangles. The button consumes the press and the release, so the
    // image sees neither.
    root.Dispatch(Touch(B, 130, 130));
    root.Dispatch(Touch(E, 130, 130));
    ASSERT_EQ(root.events.size(), 1u);
    EXPECT_EQ(root.events[0].control, &button);
    // Now the press reaches the image, which notes it without consuming it, and the release raises
    // the image's own event.
    button.SetEnable(false);
    root.Dispatch(Touch(B, 130, 130));
    root.Dispatch(Touch(E, 130, 130));
    ASSERT_EQ(root.events.size(), 2u);
    EXPECT_EQ(root.events[1].control, &img);
}

TEST(ControlsTest, DragAreaThresholdThenMoveAndPosition) {
    legacy2d::UIMove drag;
    drag.SetRect({100, 100, 100, 100});
    drag.SetMinX(5);
    drag.SetMinY(5);
    // The first Move reports (6, 0) from the press at (150, 150), not (1, 5) from the ignored step
    // at (155, 145): a move below the threshold does not shift the reference point. Once dragging,
    // (4, 3) is reported although both parts are under 5, and MovePos joins from the second Move
    // on. The release ends the drag even outside.
    Play(drag,
         {{B, 150, 150, 0, false, {{legacy2d::UIMove::Begin, 150, 150}}},
          {M, 155, 145, 0, true, {}},  // 5 pixels: not past the threshold
          {M, 156, 150, 1, false, {}},
          {M, 156, 150, 0, true, {{legacy2d::UIMove::Move, 6, 0}}},
          {M, 160, 153, 0, true, {{legacy2d::UIMove::Move, 4, 3}, {legacy2d::UIMove::MovePos, 160, 153}}},
          {S, 160, 153, 0, false, {}},
          {E, 300, 300, 0, false, {{legacy2d::UIMove::End, 300, 300}}},
          {M, 170, 153, 0, false, {}}});
    EXPECT_FALSE(drag.moving());
}

TEST(ControlsTest, TwistAreaWrapsItsChangeIntoAHalfTurn) {
    // A point on a circle of radius 40 about the centre, which stays inside the rectangle at any
    // angle.
    auto at = [](float degrees) {
        const float r = degrees * kPi / 180;
        return legacy2d::vec2(150 + 40 * std::cos(r), 150 + 40 * std::sin(r));
    };
    legacy2d::UIRotate twist;
    twist.SetRect({100, 100, 100, 100});
    // About 5.7 degrees, so the first step of 2 degrees falls short.
    twist.SetMinRotate(0.1f);
    const auto a = at(350), b = at(352), c = at(10), d = at(5);
    // From 350 to 10 degrees the plain difference is -340, which wraps to +20. It is measured from
    // the press at 350, not from the ignored step at 352. After Begin the threshold no longer
    // applies, so the turn of -5 degrees is reported.
    Play(twist,
         {{B, a.x, a.y, 0, false, {}},
          {M, b.x, b.y, 0, false, {}},  // 2 degrees: below the threshold
          {M, c.x, c.y, 0, true, {{legacy2d::UIRotate::Begin}, {legacy2d::UIRotate::Rotate, 20 * kPi / 180}}},
          {M, d.x, d.y, 0, true, {{legacy2d::UIRotate::Rotate, -5 * kPi / 180}}},
          {M, 300, 150, 0, false, {}},  // outside: ignored
          {E, 300, 150, 0, false, {}},  // outside: ignored, the finger stays
          {E, d.x, d.y, 0, true, {{legacy2d::UIRotate::End}}}});
    EXPECT_FALSE(twist.rotating());
    EXPECT_EQ(twist.fingerId(), -1);
}

TEST(ControlsTest, PinchAreaNeedsTwoFingersInside) {
    legacy2d::UIZoom pinch;
    pinch.SetRect({100, 100, 100, 100});
    // The lone finger's move to 120 is not recorded, so the pinch begins with a distance of 150 -
    // 110 = 40. Finger 1 at 170 makes it 60, a change of 20; finger 0 at 100 makes it 70, a change
    // of 10. Lifting either finger ends the pinch, and the other's release then raises nothing.
    Play(pinch, {{B, 110, 150, 0, false, {}},
                 {M, 120, 150, 0, false, {}},  // one finger: nothing
                 {B, 300, 150, 1, false, {}},  // outside
                 {B, 150, 150, 1, false, {{legacy2d::UIZoom::Begin}}},
                 {M, 170, 150, 1, true, {{legacy2d::UIZoom::Zoom, 20}}},
                 {M, 100, 150, 0, true, {{legacy2d::UIZoom::Zoom, 10}}},
                 {M, 160, 150, 2, false, {}},  // in neither slot
                 {E, 170, 150, 1, true, {{legacy2d::UIZoom::End}}},
                 {E, 100, 150, 0, false, {}}});
    EXPECT_FALSE(pinch.zooming());
    EXPECT_EQ(pinch.fingerIndex(), 0);
}

}  // namespace
