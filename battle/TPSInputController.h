#pragma once
// The third-person controls: a floating joystick on the left half of the screen, drag anywhere
// else to turn, and automatic fire while the current gun's aim test reports a target. On a
// desktop (no touch screen and no --touch) the keys and the mouse stand in: "Horizontal" and
// "Vertical" move, "Mouse X" and "Mouse Y" turn while the battle holds the mouse.
#include "battle/InputController.h"

namespace Rotmarch {

class TPSInputController : public InputController {
public:
    TPSInputController();

    void ProcessInput(float deltaTime, InputInfo& inputInfo) override;

    // --touch, or a touch screen has been touched.
    bool UsesTouches() const override;

protected:
    TouchInfo lastMoveTouch;
    TouchInfo lastMoveTouch2;
    bool scanLeft = true;
    bool scanRight = false;
    glm::vec2 scanPoint{0.f};
    bool find = false;
    glm::vec3 targetEuler{0.f};
    bool touchScreenSeen = false;

private:
    void TouchPass();
    void KeyboardMousePass();
    void TouchBegan(const engine::Touch& t, bool joystickTouch);
    void SetDeflection(const engine::Touch& t, glm::vec2 d);
    void ShootThumb(const engine::Touch& t);
    void DebugInput();
};

}  // namespace Rotmarch
