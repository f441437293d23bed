// The touch controls: the floating joystick's deflection and knob, where a joystick may start,
// drag-to-turn, the keyboard-and-mouse form, and what the battle state and the switches suppress.
#include <gtest/gtest.h>

#include "battle/GameScene.h"
#include "battle/TPSInputController.h"
#include "core/DynamicData.h"
#include "core/GameMode.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/detail/InputState.h"
#include "engine/render/Window.h"
#include "tests/support/GameTest.h"

namespace {

using engine::Input;
using Rotmarch::InputInfo;
using Rotmarch::TPSInputController;

constexpr float kNowhere = Rotmarch::InputController::kNowhere;

// A controller with the test's own battle (or none), driven one engine frame at a time.
class InputControllerTest : public testsupport::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        ASSERT_EQ(engine::Screen::width(), 1280);
        ctl.Init(&scene, nullptr);
    }
    void TearDown() override {
        Input::ResetState();
        GameTest::TearDown();
    }
    // One frame as the battle runs it: the player's step, then the camera's mouse rule.
    InputInfo Step() {
        RunFrames(1);
        InputInfo info;
        ctl.ProcessInput(testsupport::kFrame, info);
        ctl.UpdateMouseHold();
        return info;
    }
    // touchX/touchY as the controller reports them.
    glm::vec2 Deflection() const { return (ctl.LastTouchPos() - ctl.ThumbCenter()) / ctl.ThumbRadius(); }

    Rotmarch::GameScene scene;
    TPSInputController ctl;
};

TEST_F(InputControllerTest, InitSizesTheJoystickByScreenWidth) {
    EXPECT_FLOAT_EQ(ctl.ThumbRadius(), 100.f);
    EXPECT_EQ(ctl.ThumbCenter(), glm::vec2(kNowhere, kNowhere));
    EXPECT_EQ(ctl.moveTouchStartPosition, glm::vec2(kNowhere, kNowhere));
    engine::Window::SetHeadlessSize(960, 540);
    TPSInputController narrow;
    narrow.Init(&scene, nullptr);
    EXPECT_FLOAT_EQ(narrow.ThumbRadius(), 75.f);
    engine::Window::SetHeadlessSize(1280, 720);
}

TEST_F(InputControllerTest, JoystickDeflectionAndKnob) {
    struct Case {
        glm::vec2 offset;
        glm::vec2 deflection;
        glm::vec2 knob;
    };
    const glm::vec2 n = glm::normalize(glm::vec2(100, 50)) * 50.f;
    const Case cases[] = {
        {{50, 0}, {0.5f, 0}, {25, 0}},       // inside: proportional
        {{150, 0}, {1, 0}, {50, 0}},         // beyond the rim: pinned at 1, knob on the rim
        {{100, 50}, {1, 0.5f}, n},           // outside: the larger component becomes 1
        {{30, 80}, {0.3f, 0.8f}, {15, 40}},  // inside, diagonal
        {{0, -40}, {0, -0.4f}, {0, -20}},    // pulling back
        {{-120, -120}, {-1, -1}, glm::normalize(glm::vec2(-1, -1)) * 50.f},  // a held diagonal
    };
    const glm::vec2 centre(300, 200);
    int finger = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "offset " << c.offset.x << "," << c.offset.y);
        Input::FingerDown(finger, centre);
        Step();
        ASSERT_EQ(ctl.moveTouchStartPosition, centre);
        ASSERT_EQ(ctl.GetMoveTouchFingerID(), finger);
        Input::FingerMove(finger, centre + c.offset);
        InputInfo moved = Step();
        for (InputInfo info : {moved, Step() /* held still: the same */}) {
            EXPECT_NEAR(Deflection().x, c.deflection.x, 1e-4f);
            EXPECT_NEAR(Deflection().y, c.deflection.y, 1e-4f);
            EXPECT_NEAR(ctl.moveThumbPos.x, c.knob.x, 1e-3f);
            EXPECT_NEAR(ctl.moveThumbPos.y, c.knob.y, 1e-3f);
            // No character: the move vector stays in the joystick's frame (up is forward).
            EXPECT_NEAR(info.moveDirection.x, c.deflection.x, 1e-4f);
            EXPECT_NEAR(info.moveDirection.z, c.deflection.y, 1e-4f);
            EXPECT_LT(info.moveDirection.y, 0.f);  // gravity keeps the character on the ground
        }
        Input::FingerUp(finger);
        Step();
        EXPECT_EQ(ctl.GetMoveTouchFingerID(), -1);
        EXPECT_EQ(ctl.moveTouchStartPosition, glm::vec2(kNowhere, kNowhere));
        EXPECT_EQ(ctl.moveThumbPos, glm::vec2(0.f));
        EXPECT_EQ(ctl.ThumbCenter(), centre);  // the centre stays where the joystick was
        ++finger;
    }
}

TEST_F(InputControllerTest, JoystickStartsOnlyLeftOfHalfTheWidth) {
    const struct {
        float x;
        bool starts;
    } cases[] = {{639.f, true}, {640.f, false}, {1000.f, false}, {0.f, true}};
    int finger = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.x);
        Input::FingerDown(finger, {c.x, 300.f});
        Step();
        EXPECT_EQ(ctl.GetMoveTouchFingerID() == finger, c.starts);
        EXPECT_EQ(ctl.moveTouchStartPosition == glm::vec2(c.x, 300.f), c.starts);
        Input::FingerUp(finger);
        Step();
        ++finger;
    }
}

TEST_F(InputControllerTest, DefendLevelsTurnInsteadOfMoving) {
    Rotmarch::DynamicData::Instance()->SetGameMode(Rotmarch::GameMode::DEFEND);
    Input::FingerDown(0, {200, 200});
    Step();
    EXPECT_EQ(ctl.GetMoveTouchFingerID(), -1);
    EXPECT_EQ(ctl.moveTouchStartPosition, glm::vec2(kNowhere, kNowhere));
    Input::FingerMove(0, {210, 205});
    InputInfo first = Step();
    EXPECT_EQ(ctl.CameraRotation(), glm::vec2(0.f));
    Input::FingerMove(0, {220, 215});
    InputInfo second = Step();
    EXPECT_NEAR(ctl.CameraRotation().x, 10 * 0.3f, 1e-4f);
    EXPECT_NEAR(ctl.CameraRotation().y, 10 * 0.16f, 1e-4f);
    for (const InputInfo& info : {first, second}) {
        EXPECT_EQ(info.moveDirection.x, 0.f);
        EXPECT_EQ(info.moveDirection.z, 0.f);
    }
}

TEST_F(InputControllerTest, DragToTurnSkipsFirstFrameAndStillFrames) {
    Input::FingerDown(3, {900, 300});
    Step();
    Input::FingerMove(3, {910, 305});
    Step();
    EXPECT_EQ(ctl.CameraRotation(), glm::vec2(0.f)) << "first drag frame";
    Input::FingerMove(3, {930, 290});
    Step();
    EXPECT_NEAR(ctl.CameraRotation().x, 20 * 0.3f, 1e-4f);
    EXPECT_NEAR(ctl.CameraRotation().y, -15 * 0.16f, 1e-4f);
    Step();
    EXPECT_EQ(ctl.CameraRotation(), glm::vec2(0.f)) << "finger held still";
    Input::FingerUp(3);
    Step();
    // The next drag starts over: its first frame gives no turn again.
    Input::FingerDown(4, {800, 300});
    Step();
    Input::FingerMove(4, {850, 300});
    Step();
    EXPECT_EQ(ctl.CameraRotation(), glm::vec2(0.f));
    // Switched off, dragging turns nothing.
    ctl.SetEnableTurningAround(false);
    Input::FingerMove(4, {870, 320});
    Step();
    EXPECT_EQ(ctl.CameraRotation(), glm::vec2(0.f));
}

TEST_F(InputControllerTest, JoystickAndTurningFingerTogether) {
    Input::FingerDown(0, {300, 200});
    Input::FingerDown(1, {900, 300});
    Step();
    Input::FingerMove(0, {350, 200});
    Input::FingerMove(1, {905, 300});
    Step();
    Input::FingerMove(1, {915, 300});
    InputInfo info = Step();
    EXPECT_NEAR(Deflection().x, 0.5f, 1e-4f);
    EXPECT_NEAR(info.moveDirection.x, 0.5f, 1e-4f);
    EXPECT_NEAR(ctl.CameraRotation().x, 3.f, 1e-4f);
    EXPECT_EQ(ctl.GetMoveTouchFingerID(), 0);
}

TEST_F(InputControllerTest, TouchNearTheOldCentreDrivesTheJoystickAgain) {
    Input::FingerDown(0, {620, 200});
    Step();
    Input::FingerUp(0);
    Step();
    ASSERT_EQ(ctl.GetMoveTouchFingerID(), -1);
    // Begins right of the middle (starts no joystick) but within the old circle.
    Input::FingerDown(1, {660, 200});
    Step();
    EXPECT_EQ(ctl.GetMoveTouchFingerID(), -1);
    Input::FingerMove(1, {670, 200});
    InputInfo info = Step();
    EXPECT_EQ(ctl.GetMoveTouchFingerID(), 1);
    EXPECT_NEAR(Deflection().x, 0.5f, 1e-4f);
    EXPECT_NEAR(info.moveDirection.x, 0.5f, 1e-4f);
    EXPECT_EQ(ctl.CameraRotation(), glm::vec2(0.f));
}

TEST_F(InputControllerTest, WinAndChangingGiveAnEmptyRecord) {
    for (auto state : {Rotmarch::PlayingState::GameWin, Rotmarch::PlayingState::Changing}) {
        SCOPED_TRACE(static_cast<int>(state));
        scene.SetPlayingState(Rotmarch::PlayingState::GamePlaying);
        Input::FingerDown(0, {300, 200});
        Step();
        Input::FingerMove(0, {350, 200});
        Step();
        ASSERT_NEAR(ctl.moveThumbPos.x, 25.f, 1e-3f);
        scene.SetPlayingState(state);
        Input::FingerMove(0, {400, 200});
        InputInfo info = Step();
        EXPECT_FALSE(info.fire);
        EXPECT_FALSE(info.stopFire);
        EXPECT_EQ(info.moveDirection, glm::vec3(0.f));
        EXPECT_NEAR(ctl.moveThumbPos.x, 25.f, 1e-3f) << "nothing else changes";
        scene.SetPlayingState(Rotmarch::PlayingState::GamePlaying);
        Input::FingerUp(0);
        Step();
    }
}

TEST_F(InputControllerTest, SwitchesSuppressMovingAndFiring) {
    Input::FingerDown(0, {300, 200});
    Step();
    Input::FingerMove(0, {300, 260});
    EXPECT_NEAR(Step().moveDirection.z, 0.6f, 1e-4f);
    ctl.SetEnableMoveInput(false);
    InputInfo info = Step();
    EXPECT_EQ(info.moveDirection.x, 0.f);
    EXPECT_EQ(info.moveDirection.z, 0.f);
    // Without a gun in hand there is nothing to aim at: the record asks to stop firing.
    EXPECT_FALSE(info.fire);
    EXPECT_TRUE(info.stopFire);
}

TEST_F(InputControllerTest, KeyboardAndMouseWithoutTouches) {
    ASSERT_FALSE(ctl.UsesTouches());
    Step();  // the battle takes the mouse
    ASSERT_TRUE(ctl.HoldsMouse());
    Input::SetAxisOverride("Horizontal", -1.f);
    Input::SetAxisOverride("Vertical", 0.5f);
    Input::SetAxisOverride("Mouse X", 2.f);
    Input::SetAxisOverride("Mouse Y", -1.f);
    InputInfo info = Step();
    EXPECT_FLOAT_EQ(info.moveDirection.x, -1.f);
    EXPECT_FLOAT_EQ(info.moveDirection.z, 0.5f);
    EXPECT_EQ(ctl.CameraRotation(), glm::vec2(2.f, -1.f));
    ctl.SetEnableMoveInput(false);
    ctl.SetEnableTurningAround(false);
    info = Step();
    EXPECT_EQ(info.moveDirection.x, 0.f);
    EXPECT_EQ(ctl.CameraRotation(), glm::vec2(0.f));
    for (const char* axis : {"Horizontal", "Vertical", "Mouse X", "Mouse Y"}) Input::ClearAxisOverride(axis);
}

// The battle holds the mouse exactly while play runs; the player lets go of it himself with
// Escape, the right button or by leaving the window.
TEST_F(InputControllerTest, TheBattleHoldsTheMouseWhilePlayRunsAndThePlayerMayLetGo) {
    using engine::CursorLockMode;
    using engine::detail::InputApplyEvent;
    using engine::detail::InputEvent;
    using Rotmarch::PlayingState;
    auto held = [&] {
        EXPECT_EQ(ctl.HoldsMouse(), Input::lockState() == CursorLockMode::Locked);
        return ctl.HoldsMouse();
    };
    auto press = [&](auto down) {
        down();
        return Step();
    };
    auto rightButton = [&] {
        Input::PressMouseButton(1);
        Step();
        Input::ReleaseMouseButton(1);
        Step();
    };
    Step();
    EXPECT_TRUE(held());

    // Let go of: the pointer's motion turns nothing.
    press([] { Input::TapKey(engine::Key::Escape); });
    EXPECT_FALSE(held());
    Input::SetAxisOverride("Mouse X", 2.f);
    Step();
    EXPECT_EQ(ctl.CameraRotation(), glm::vec2(0.f));
    rightButton();
    EXPECT_TRUE(held()) << "the right button takes it again";
    Step();
    EXPECT_EQ(ctl.CameraRotation(), glm::vec2(2.f, 0.f));
    rightButton();
    EXPECT_FALSE(held());

    // A stop frees it whatever the player did; the right button does nothing then; when play
    // goes on, the battle takes it back.
    const struct {
        const char* what;
        PlayingState state;
        float timeScale;
    } stops[] = {{"lost", PlayingState::GameLose, 1.f},
                 {"won", PlayingState::GameWin, 1.f},
                 {"paused", PlayingState::GamePause, 0.f},
                 {"game time stopped", PlayingState::GamePlaying, 0.f}};
    for (const auto& stop : stops) {
        SCOPED_TRACE(stop.what);
        scene.SetPlayingState(stop.state);
        engine::Time::SetTimeScale(stop.timeScale);
        Step();
        EXPECT_FALSE(held());
        rightButton();
        EXPECT_FALSE(held());
        scene.SetPlayingState(PlayingState::GamePlaying);
        engine::Time::SetTimeScale(1.f);
        // Resumed by the back key in the frame it goes down: the key does not let go of it again.
        press([] { Input::TapKey(engine::Key::Escape); });
        EXPECT_TRUE(held());
        Step();
        EXPECT_EQ(ctl.CameraRotation(), glm::vec2(2.f, 0.f));
    }

    // Leaving the window lets go of it; coming back does not take it, the right button does.
    InputApplyEvent({InputEvent::FocusLost});
    Step();
    EXPECT_FALSE(ctl.HoldsMouse());
    InputApplyEvent({InputEvent::FocusGained});
    Step();
    EXPECT_FALSE(held()) << "coming back does not grab the mouse again";
    rightButton();
    EXPECT_TRUE(held());
    Input::ClearAxisOverride("Mouse X");
}

}  // namespace

namespace {

// --touch: the mouse is one finger, and the pointer is never captured.
class MouseAsTouchTest : public InputControllerTest {
protected:
    void Configure(engine::EngineOptions& options) override { options.touch = true; }
};

TEST_F(MouseAsTouchTest, MouseDragDrivesTheJoystick) {
    ASSERT_TRUE(ctl.UsesTouches());
    Input::MoveMouse({300, 200});
    Input::PressMouseButton(0);
    Step();
    EXPECT_EQ(ctl.moveTouchStartPosition, glm::vec2(300, 200));
    Input::MoveMouse({350, 200});
    InputInfo info = Step();
    EXPECT_NEAR(info.moveDirection.x, 0.5f, 1e-4f);
    Input::ReleaseMouseButton(0);
    Step();
    EXPECT_EQ(ctl.GetMoveTouchFingerID(), -1);
    // The mouse is a finger: the battle never holds it, not even by the right button.
    Input::PressMouseButton(1);
    Step();
    EXPECT_FALSE(ctl.HoldsMouse());
    EXPECT_EQ(Input::lockState(), engine::CursorLockMode::None);
}

}  // namespace
