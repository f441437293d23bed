/*
 * Turns touches, or axes and buttons, into a move direction, weapon changes and fire calls on the
 * player. ProcessInput uses one source per call: TouchPass when there is a touch or the mouse
 * stands in for one, otherwise the axes and Fire1. The finger ids kept between calls let a thumb
 * that slides out of its circle keep its role.
 */
#include "battle/TopWatchingInputController.h"

#include <algorithm>
#include <cmath>

#include "battle/Player.h"
#include "battle/Weapon.h"
#include "core/GameApp.h"
#include "core/GameState.h"
#include "engine/core/Str.h"
#include "engine/core/Transform.h"
#include "engine/physics/Physics.h"

namespace Rotmarch {

using engine::Input;
using engine::TouchPhase;

namespace {
const char* PhaseName(TouchPhase p) {
    switch (p) {
        case TouchPhase::Began:
            return "Began";
        case TouchPhase::Moved:
            return "Moved";
        case TouchPhase::Stationary:
            return "Stationary";
        case TouchPhase::Ended:
            return "Ended";
        case TouchPhase::Canceled:
            return "Canceled";
    }
    return "";
}
const char* const kWeaponButtons[3] = {"Weapon1", "Weapon2", "Weapon3"};
}  // namespace

void TopWatchingInputController::TouchPass(float deltaTime, bool& firing) {
    (void)deltaTime;
    touchX = touchY = 0.f;
    cameraRotation = glm::vec2(0.f);
    const std::vector<engine::Touch>& touches = Input::touches();
    // Two touches cover one thumb each; further fingers are ignored.
    const int n = std::min<int>(2, static_cast<int>(touches.size()));
    for (int i = 0; i < n; ++i) {
        const engine::Touch& t = touches[static_cast<size_t>(i)];
        const float r = thumbRadius;
        const glm::vec2 d = t.position - thumbCenterToScreen;
        const glm::vec2 e = t.position - shootThumbCenterToScreen;
        const bool ending = t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
        phaseStr = engine::Str(PhaseName(t.phase), t.fingerId, " p:", t.position.x, ",", t.position.y);
        // The fire circle is tested first, so a touch inside both circles fires. Lifting the
        // finger clears the id and does not count as firing in that pass.
        if (glm::length(e) < r || t.fingerId == shootingTouchFingerId) {
            shootingTouchFingerId = ending ? -1 : t.fingerId;
            if (!ending) firing = true;
        } else if (r > 0.f && (glm::length(d) < r || t.fingerId == thumbTouchFingerId)) {
            // A lifted stick finger leaves the stick at the zero set at the top of the pass.
            if (ending) {
                thumbTouchFingerId = -1;
                continue;
            }
            touchX = d.x / r;
            touchY = d.y / r;
            // Outside the circle the larger axis is pinned to 1 and the other shrinks by the same
            // factor, which keeps the direction. With r = 50 and d = (100, 50) the stick goes from
            // (2, 1) to (1, 0.5).
            if (glm::length(d) >= r) {
                if (std::abs(touchX) > std::abs(touchY)) {
                    touchY /= std::abs(touchX);
                    touchX = touchX < 0.f ? -1.f : 1.f;
                } else if (touchY != 0.f) {
                    touchX /= std::abs(touchY);
                    touchY = touchY < 0.f ? -1.f : 1.f;
                } else {
                    touchX = touchY = 0.f;
                }
            }
            thumbTouchFingerId = t.fingerId;
        } else if (t.phase == TouchPhase::Moved) {
            cameraRotation = t.deltaPosition * 0.2f;
        }
        lastTouch[static_cast<size_t>(i)] = t;
    }
}

void TopWatchingInputController::ProcessInput(float deltaTime, InputInfo& inputInfo) {
    (void)inputInfo;  // this form drives the player itself
    bool firing = false;
    if (Input::touchCount() > 0 || Input::mouseAsTouch()) {
        TouchPass(deltaTime, firing);
        moveDirection = {touchX, 0.f, touchY};
    } else {
        firing = Input::GetButton("Fire1");
        moveDirection = {Input::GetAxis("Horizontal"), 0.f, Input::GetAxis("Vertical")};
    }
    if (player) {
        GameState& state = GameApp::GetInstance().GetGameState();
        const auto& weapons = state.GetWeapons();
        for (int i = 0; i < 3 && i < static_cast<int>(weapons.size()); ++i)
            if (Input::GetButtonDown(kWeaponButtons[i]) && weapons[static_cast<size_t>(i)])
                player->ChangeWeapon(weapons[static_cast<size_t>(i)].get(), true);
        if (firing && enableShootingInput)
            player->Fire(deltaTime);
        else
            player->StopFire();
        // The stick is read in the frame of the respawn transform, so "up" keeps its meaning
        // however the player turns.
        if (engine::Transform* spawn = player->GetRespawnTransform())
            moveDirection = spawn->TransformDirection(moveDirection);
    }
    if (!enableMoveInput) moveDirection = glm::vec3(0.f);
    // Added after the zeroing above, so gravity still acts while movement input is disabled.
    moveDirection += engine::Physics::gravity() * deltaTime;
}

}  // namespace Rotmarch
