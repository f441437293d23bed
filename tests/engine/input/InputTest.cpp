/*
 * Feeds fingers, mouse and keys into Input and checks what game code would read back in each
 * frame. The usual pattern is to post an input, run a frame so that it takes effect, and then read
 * the state. Began, Ended, down and up states last one frame, so the number of frames between two
 * checks matters. Cursor locking, clearing an axis override and directly applied focus events are
 * read back without a frame in between. A derived fixture turns on the option that makes the mouse
 * act as a finger.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/input/Input.h"
#include "engine/input/detail/InputState.h"
#include "engine/render/Window.h"
#include "tests/support/EngineTest.h"

namespace {

using engine::Input;
namespace Key = engine::Key;
using engine::TouchPhase;
using engine::vec2;

class InputTest : public testsupport::EngineTest {
protected:
    // Looks a touch up by finger id, since its index shifts when earlier touches go away. If the
    // finger is not reported, the test is marked as failed but goes on, and the Canceled returned
    // then is only a filler.
    TouchPhase PhaseOf(int finger) {
        for (const auto& t : Input::touches())
            if (t.fingerId == finger) return t.phase;
        ADD_FAILURE() << "finger " << finger << " not reported";
        return TouchPhase::Canceled;
    }
};

TEST_F(InputTest, HeldFingerReportsBeganStationaryMovedEndedThenGoes) {
    Input::FingerDown(3, {100, 200});
    RunFrames(1);
    // Stops the test here if the count is wrong, because the reads of touch 0 below would say
    // nothing. The finger id 3 differs from the index 0 on purpose, to keep the two apart.
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 3);
    EXPECT_EQ(Input::GetTouch(0).position, vec2(100, 200));

    for (int i = 0; i < 3; ++i) {  // held still: stationary every frame
        RunFrames(1);
        ASSERT_EQ(Input::touchCount(), 1);
        EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
        EXPECT_EQ(Input::GetTouch(0).deltaPosition, vec2(0));
    }

    Input::FingerMove(3, {130, 190});
    RunFrames(1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    // The delta is the new position minus the last one: 130 - 100 = 30 and 190 - 200 = -10.
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, vec2(30, -10));
    EXPECT_GT(Input::GetTouch(0).deltaTime, 0.f);

    // No move was posted for this frame, so the finger falls back to stationary by itself.
    RunFrames(1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);

    Input::FingerUp(3);
    RunFrames(1);
    // A lifted finger is still listed for one frame, so that game code can see Ended, and is gone
    // in the next.
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    RunFrames(1);
    EXPECT_EQ(Input::touchCount(), 0);
}

// The higher id goes down first, so sorting by id would fail here.
TEST_F(InputTest, TwoFingersKeepTheOrderTheyWentDownIn) {
    Input::FingerDown(7, {10, 10});
    RunFrames(1);
    Input::FingerDown(2, {900, 10});
    RunFrames(1);
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 7);
    EXPECT_EQ(Input::GetTouch(1).fingerId, 2);
    EXPECT_EQ(PhaseOf(7), TouchPhase::Stationary);
    EXPECT_EQ(PhaseOf(2), TouchPhase::Began);

    Input::FingerCancel(7);
    RunFrames(1);
    EXPECT_EQ(PhaseOf(7), TouchPhase::Canceled);
    // A canceled touch is also reported for one frame. After that the remaining finger moves up to
    // index 0.
    RunFrames(1);
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 2);
    EXPECT_EQ(Input::GetTouch(5).fingerId, 0);  // out of range: a default record
}

TEST_F(InputTest, TapWithinOneFrameStillShowsBeganThenEnded) {
    Input::FingerDown(1, {50, 50});
    // Both events arrive before a frame runs. The lift is held back to the following frame,
    // otherwise the game would never see the finger begin.
    Input::FingerUp(1);
    RunFrames(1);
    EXPECT_EQ(PhaseOf(1), TouchPhase::Began);
    RunFrames(1);
    EXPECT_EQ(PhaseOf(1), TouchPhase::Ended);
    // A second quick tap at the same place counts as a double tap.
    Input::FingerDown(1, {52, 50});
    RunFrames(1);
    // The second tap lands 2 units away from the first and still counts, and the count is there as
    // soon as the touch begins.
    EXPECT_EQ(Input::GetTouch(0).tapCount, 2);
}

TEST_F(InputTest, ScriptedDragMovesEveryFrameThenLifts) {
    // Three steps over 60 units give 20 per frame: down at 100, then 120, 140 and 160, and a lift
    // at 160.
    Input::ScriptDrag(0, {100, 100}, {160, 100}, 3);
    std::vector<TouchPhase> phases;
    std::vector<float> xs;
    // One frame more than the five expected, so a touch that lingers would add an entry and fail
    // the comparison below.
    for (int i = 0; i < 6; ++i) {
        RunFrames(1);
        if (Input::touchCount() == 0) break;
        phases.push_back(Input::GetTouch(0).phase);
        xs.push_back(Input::GetTouch(0).position.x);
    }
    EXPECT_EQ(phases, (std::vector<TouchPhase>{TouchPhase::Began, TouchPhase::Moved, TouchPhase::Moved,
                                               TouchPhase::Moved, TouchPhase::Ended}));
    EXPECT_EQ(xs, (std::vector<float>{100, 120, 140, 160, 160}));
}

TEST_F(InputTest, MouseIsNoFingerWithoutTouchOption) {
    Input::MoveMouse({40, 30});
    Input::PressMouseButton(0);
    RunFrames(1);
    EXPECT_EQ(Input::touchCount(), 0);
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButton(0));
    EXPECT_EQ(Input::mousePosition(), vec2(40, 30));
    // The down state lasts a single frame, while the held state stays until the release is
    // processed.
    RunFrames(1);
    EXPECT_FALSE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButton(0));
    Input::ReleaseMouseButton(0);
    RunFrames(1);
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_FALSE(Input::GetMouseButton(0));
}

// Inherits the helper and only changes the engine options. The option is already in force when a
// test body starts.
class TouchOptionTest : public InputTest {
protected:
    void Configure(engine::EngineOptions& o) override { o.touch = true; }
};

TEST_F(TouchOptionTest, LeftMouseButtonActsAsFingerZero) {
    EXPECT_TRUE(Input::mouseAsTouch());
    Input::MoveMouse({200, 300});
    Input::PressMouseButton(0);
    RunFrames(1);
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    EXPECT_EQ(Input::GetTouch(0).position, vec2(200, 300));
    RunFrames(1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
    Input::MoveMouse({210, 300});
    RunFrames(1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    Input::MoveMouse({250, 300});  // the right button is no finger
    Input::PressMouseButton(1);
    // Move and release fall in the same frame. Ended wins over Moved, and the touch still carries
    // the final position.
    Input::ReleaseMouseButton(0);
    RunFrames(1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_EQ(Input::GetTouch(0).position, vec2(250, 300));
    RunFrames(1);
    // The right button is still held at this point and keeps no touch alive.
    EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(InputTest, KeysGoDownHeldAndUpByCodeAndName) {
    Input::PressKey('k');
    RunFrames(1);
    EXPECT_TRUE(Input::GetKeyDown('k'));
    // Key names ignore case, as both K and k are accepted. GetButton looks the name up in the
    // button table instead, where K is an entry of its own.
    EXPECT_TRUE(Input::GetKey("K"));
    EXPECT_TRUE(Input::GetButton("K"));
    EXPECT_TRUE(Input::GetButtonDown("K"));
    EXPECT_TRUE(Input::anyKeyDown());
    RunFrames(1);
    EXPECT_FALSE(Input::GetKeyDown('k'));
    EXPECT_TRUE(Input::GetButton("K"));
    EXPECT_FALSE(Input::GetButtonDown("K"));
    Input::ReleaseKey('k');
    RunFrames(1);
    EXPECT_TRUE(Input::GetKeyUp("k"));
    EXPECT_FALSE(Input::anyKey());

    // One call gives both halves: the key is down in the next frame and up in the one after.
    Input::TapKey(Key::Escape);
    RunFrames(1);
    EXPECT_TRUE(Input::backKeyDown());
    EXPECT_TRUE(Input::GetKeyDown("escape"));
    EXPECT_TRUE(Input::GetButtonDown("Cancel"));
    RunFrames(1);
    EXPECT_FALSE(Input::backKeyDown());
    EXPECT_TRUE(Input::GetKeyUp(Key::Escape));
    EXPECT_EQ(Input::KeyFromName("Left Shift"), Key::LeftShift);
    // Relies on the function keys having consecutive codes, so that F3 is F1 plus 2.
    EXPECT_EQ(Input::KeyFromName("F3"), Key::F1 + 2);
}

TEST_F(InputTest, AxesFromKeysRampSnapAndFallBack) {
    constexpr float dt = 0.1f;  // sensitivity and gravity are 3 per second
    Input::PressKey('d');
    // One frame of 0.1 seconds at 3 per second moves the smoothed value by 0.3. The raw value
    // jumps straight to 1.
    RunFrames(1, dt);
    EXPECT_FLOAT_EQ(Input::GetAxisRaw("Horizontal"), 1);
    EXPECT_NEAR(Input::GetAxis("Horizontal"), 0.3f, 1e-5);
    RunFrames(5, dt);
    EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), 1);  // clamped at the end of the range

    // Opposite key: snaps through 0 first.
    Input::ReleaseKey('d');
    Input::PressKey(Key::Left);
    RunFrames(1, dt);
    // Without the snap the value would only drop from 1 to 0.7. Starting again from 0 gives -0.3.
    // The left arrow and the letter keys feed the same axis.
    EXPECT_FLOAT_EQ(Input::GetAxisRaw("Horizontal"), -1);
    EXPECT_NEAR(Input::GetAxis("Horizontal"), -0.3f, 1e-5);
    // Both sides held cancel out and the value falls back.
    Input::PressKey('d');
    RunFrames(1, dt);
    EXPECT_FLOAT_EQ(Input::GetAxisRaw("Horizontal"), 0);
    // The keys add up to 0, so gravity takes over and one frame of 0.3 brings -0.3 back to exactly
    // the rest position.
    EXPECT_NEAR(Input::GetAxis("Horizontal"), 0, 1e-5);

    Input::PressKey('w');
    RunFrames(1, dt);
    EXPECT_FLOAT_EQ(Input::GetAxisRaw("Vertical"), 1);
    Input::ReleaseKey('w');
    Input::PressKey('s');
    // Ten frames allow a travel of 3, more than enough to reach -1 and be held there.
    RunFrames(10, dt);
    EXPECT_FLOAT_EQ(Input::GetAxis("Vertical"), -1);
}

TEST_F(InputTest, MouseAxesFollowMovementAndOverridesWin) {
    // The first position the pointer reports is where it is, not a jump from the corner.
    Input::MoveMouse({100, 100});
    RunFrames(1);
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse X"), 0);
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse Y"), 0);
    Input::MoveMouse({130, 80});
    RunFrames(1);
    // Mouse axes are the movement times 0.1: 30 units right give 3, and 20 units down in y give
    // -2.
    EXPECT_NEAR(Input::GetAxis("Mouse X"), 3.f, 1e-5);
    EXPECT_NEAR(Input::GetAxis("Mouse Y"), -2.f, 1e-5);
    RunFrames(1);
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse X"), 0);
    // Locking or releasing the cursor moves the pointer under the game: no motion either.
    Input::SetLockState(engine::CursorLockMode::Locked);
    Input::SetLockState(engine::CursorLockMode::None);
    // Measured from the old position this would be 470 units, or 47 on the axis. The lock change
    // makes it a new starting point instead.
    Input::MoveMouse({600, 400});
    RunFrames(1);
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse X"), 0);

    // The override replaces what the keys would give and is not ramped. Clearing it takes effect
    // without another frame, and with no key held the axis reads 0.
    Input::SetAxisOverride("Horizontal", 0.5f);
    RunFrames(1);
    EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), 0.5f);
    Input::ClearAxisOverride("Horizontal");
    EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), 0);
}

TEST_F(InputTest, GameCodeExtendsTheButtonTableAndUnknownNamesLogOnce) {
    EXPECT_FALSE(Input::HasAxis("Weapon4"));
    Input::DefineButton("Weapon4", {'4'});
    Input::PressKey('4');
    RunFrames(1);
    EXPECT_TRUE(Input::GetButtonDown("Weapon4"));
    // Adding a button must leave the built-in entries in place.
    for (const char* b : {"Fire1", "K", "H", "N", "Weapon1", "Weapon2", "Weapon3", "Jump", "Submit"})
        EXPECT_TRUE(Input::HasAxis(b)) << b;

    EXPECT_FLOAT_EQ(Input::GetAxis("Nope"), 0);
    EXPECT_FALSE(Input::GetButton("Nope"));
    // Two different calls asked for the same unknown name, yet only one error is logged. Both
    // return a neutral value, 0 or false.
    EXPECT_EQ(ErrorCount(), 1);
    EXPECT_TRUE(LogContains("Nope"));
}

TEST_F(InputTest, CursorLockIsRemembered) {
    EXPECT_EQ(Input::lockState(), engine::CursorLockMode::None);
    Input::SetLockState(engine::CursorLockMode::Locked);
    Input::SetCursorVisible(false);
    EXPECT_EQ(Input::lockState(), engine::CursorLockMode::Locked);
    EXPECT_FALSE(Input::cursorVisible());
}

TEST_F(InputTest, AHeldPointerPointsAtTheMiddleOfTheViewAndIsLetGoThere) {
    using engine::CursorLockMode;
    using engine::detail::InputApplyEvent;
    using engine::detail::InputEvent;
    // Dividing by a float keeps the half unit when a window side is odd.
    const vec2 middle(engine::Window::width() / 2.f, engine::Window::height() / 2.f);
    Input::MoveMouse({100, 100});
    RunFrames(1);
    Input::SetLockState(CursorLockMode::Locked);
    // No frame has run since the lock, so the position must switch at once.
    EXPECT_EQ(Input::mousePosition(), middle) << "not where the pointer was before the grab";
    Input::SetLockState(CursorLockMode::None);
    EXPECT_EQ(Input::mousePosition(), middle);
    Input::MoveMouse({700, 400});
    RunFrames(1);
    EXPECT_EQ(Input::mousePosition(), vec2(700, 400));
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse X"), 0) << "the first position after letting go is no motion";

    // Leaving the window lets go of the grab: the pointer is the system's again, where it is.
    Input::SetLockState(CursorLockMode::Locked);
    // Applied directly, without a frame. The position goes back to the last one the pointer
    // reported, (700, 400).
    InputApplyEvent({InputEvent::FocusLost});
    EXPECT_EQ(Input::mousePosition(), vec2(700, 400));
    InputApplyEvent({InputEvent::FocusGained});
    // Focus alone takes the grab up again, with no second call to lock, so the lock request
    // outlives the loss of focus.
    EXPECT_EQ(Input::mousePosition(), middle);
    Input::SetLockState(CursorLockMode::None);
}

}  // namespace
