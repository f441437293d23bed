#pragma once
// Controls for a top-down view: joystick and fire thumb on a touch screen, the axes and "Fire1"
// elsewhere, "Weapon1".."Weapon3" equip the first three guns. Fires the player's gun directly and
// leaves the InputInfo it is given untouched.
#include "battle/InputController.h"

namespace Rotmarch {

class TopWatchingInputController : public InputController {
public:
    TopWatchingInputController() = default;

    void ProcessInput(float deltaTime, InputInfo& inputInfo) override;

private:
    void TouchPass(float deltaTime, bool& firing);
};

}  // namespace Rotmarch
