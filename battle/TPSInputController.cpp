/*
 * Turns touches, or the keyboard and mouse, into the movement, view rotation and fire flags of one
 * frame. ProcessInput decides on firing from the player's aim state, then runs either TouchPass or
 * KeyboardMousePass, and finally rotates the movement into the player's facing and adds gravity.
 * TouchPass hands fingers to the joystick, the view drag and the shoot thumb, remembering each by
 * finger id between frames. The view rotation is left in cameraRotation instead of going into
 * inputInfo.
 */
#include "battle/TPSInputController.h"

#include <algorithm>
#include <cmath>

#include "battle/AimState.h"
#include "battle/GameScene.h"
#include "battle/Player.h"
#include "core/DynamicData.h"
#include "core/GameApp.h"
#include "core/GameMode.h"
#include "core/GameState.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/physics/Physics.h"
#include "engine/render/Window.h"

namespace Rotmarch {

using engine::Input;
using engine::TouchPhase;

namespace {
// Zero counts as positive, so the result is never 0.
float Sign(float v) {
    return v < 0.f ? -1.f : 1.f;
}
}  // namespace

TPSInputController::TPSInputController() = default;

bool TPSInputController::UsesTouches() const {
    return touchScreenSeen || Input::mouseAsTouch();
}

void TPSInputController::ProcessInput(float deltaTime, InputInfo& inputInfo) {
    if (gameScene) {
        const PlayingState state = gameScene->PlayingState();
        // Once the game is won or changing, inputInfo is left exactly as the caller passed it.
        if (state == PlayingState::GameWin || state == PlayingState::Changing) return;
    }

    if (player && player->GetWeapon() && player->GetWeaponAimed() == AimState::Aimed)
        inputInfo.fire = true;
    else
        inputInfo.stopFire = true;

    // Set before the choice below, so the very first touch is already handled as one. It stays
    // set, and the keyboard pass is not used again after that.
    if (Input::touchCount() > 0) touchScreenSeen = true;
    if (UsesTouches()) {
        TouchPass();
    } else {
        KeyboardMousePass();
    }

    touchX = std::clamp(touchX, -1.f, 1.f);
    touchY = std::clamp(touchY, -1.f, 1.f);
    // The keyboard pass writes moveDirection itself. Here the joystick's vertical axis becomes
    // forward movement along z.
    if (UsesTouches()) moveDirection = {touchX, 0.f, touchY};

    // Relative to the character's facing, which the camera keeps on the view's yaw.
    if (player) {
        if (engine::Transform* t = player->GetTransform())
            moveDirection = t->TransformDirection(moveDirection);
    }

    // Comes before gravity is added, so a player who may not move still falls.
    if (!enableMoveInput) moveDirection = glm::vec3(0.f);
    // Overrides the automatic fire chosen from the aim state above.
    if (!enableShootingInput) inputInfo.fire = false;

    // With a gravity of -9.81 and a frame of 0.02 s, y changes by about -1.96.
    moveDirection += engine::Physics::gravity() * deltaTime * 10.f;
    inputInfo.moveDirection = moveDirection;

    // Tests only x and z, because gravity on y would otherwise make a standing player look as if
    // it were moving.
    if (player)
        player->SetPlayerAnimatorParamrter(moveDirection.x != 0.f || moveDirection.z != 0.f, inputInfo.fire);

    DebugInput();

    if (player) {
        const bool keys = Input::GetAxis("Vertical") != 0.f || Input::GetAxis("Horizontal") != 0.f;
        player->SetIsRunning(keys || touchX != 0.f || touchY != 0.f);
    }
}

void TPSInputController::KeyboardMousePass() {
    if (enableMoveInput) moveDirection = {Input::GetAxis("Horizontal"), 0.f, Input::GetAxis("Vertical")};
    // Cleared first, so the view stops turning on a frame in which the mouse may not turn it.
    cameraRotation = glm::vec2(0.f);
    // A free pointer is on its way to a button: only the held mouse turns the view.
    if (enableTurningAround && holdsMouse)
        cameraRotation = {Input::GetAxis("Mouse X"), Input::GetAxis("Mouse Y")};
}

void TPSInputController::TouchPass() {
    // Deflection is rebuilt from the current touches each frame. A resting finger still reports
    // Stationary, so a held joystick keeps its value while a lifted one falls to zero.
    touchX = touchY = 0.f;
    cameraRotation = glm::vec2(0.f);
    const std::vector<engine::Touch>& touches = Input::touches();
    // With no finger down, both thumbs are released here as well, without relying on an Ended
    // touch.
    if (touches.empty()) {
        thumbTouchFingerId = -1;
        shootingTouchFingerId = -1;
        lastShootTouch = shootThumbCenter;
    }
    // Only the first two touches are handled, one for each thumb.
    const int n = std::min<int>(2, static_cast<int>(touches.size()));
    for (int i = 0; i < n; ++i) {
        const engine::Touch& t = touches[static_cast<size_t>(i)];
        const glm::vec2 d = t.position - thumbCenterToScreen;
        // The finger that owns the joystick keeps it after sliding out of the circle. Any other
        // finger counts only while inside it.
        const bool joystickTouch = glm::length(d) < thumbRadius || t.fingerId == thumbTouchFingerId;
        switch (t.phase) {
            case TouchPhase::Began:
                TouchBegan(t, joystickTouch);
                break;
            case TouchPhase::Stationary:
                if (joystickTouch)
                    SetDeflection(t, d);
                else
                    ShootThumb(t);
                break;
            case TouchPhase::Moved:
                if (joystickTouch) {
                    SetDeflection(t, d);
                    break;
                }
                if (enableTurningAround) {
                    // No turn on a finger's first moving frame: its record holds no position yet.
                    if (lastMoveTouch.phase == TouchPhase::Moved) {
                        // Drags turn by the distance since the last frame: 10 pixels give 3
                        // sideways but only 1.6 up or down.
                        if (t.fingerId == moveTouchFingerId)
                            cameraRotation = {(t.position.x - lastMoveTouch.position.x) * 0.3f,
                                              (t.position.y - lastMoveTouch.position.y) * 0.16f};
                        else if (t.fingerId == moveTouchFingerId2)
                            cameraRotation = {(t.position.x - lastMoveTouch2.position.x) * 0.3f,
                                              (t.position.y - lastMoveTouch2.position.y) * 0.16f};
                    }
                    // The first finger to move takes the first slot and a different one the
                    // second. Positions are stored after the deltas above are taken, or each delta
                    // would be zero.
                    if (moveTouchFingerId == -1)
                        moveTouchFingerId = t.fingerId;
                    else if (t.fingerId != moveTouchFingerId)
                        moveTouchFingerId2 = t.fingerId;
                    if (t.fingerId == moveTouchFingerId) {
                        lastMoveTouch.phase = TouchPhase::Moved;
                        lastMoveTouch.position = t.position;
                    } else if (t.fingerId == moveTouchFingerId2) {
                        lastMoveTouch2.phase = TouchPhase::Moved;
                        lastMoveTouch2.position = t.position;
                    }
                }
                // Must follow the drag code, which assigns the rotation, because a moving shoot
                // thumb adds to it.
                ShootThumb(t);
                break;
            case TouchPhase::Ended:
            case TouchPhase::Canceled:
                // The roles are checked one by one, since a single finger can be both the shoot
                // thumb and a view drag.
                if (t.fingerId == thumbTouchFingerId) {
                    thumbTouchFingerId = -1;
                    moveTouchStartPosition = {kNowhere, kNowhere};
                    moveThumbPos = glm::vec2(0.f);
                }
                if (t.fingerId == shootingTouchFingerId) {
                    shootingTouchFingerId = -1;
                    lastShootTouch = shootThumbCenter;
                    shootThunmPos = glm::vec2(0.f);
                }
                if (t.fingerId == moveTouchFingerId) {
                    moveTouchFingerId = -1;
                    lastMoveTouch.phase = TouchPhase::Ended;
                }
                if (t.fingerId == moveTouchFingerId2) {
                    moveTouchFingerId2 = -1;
                    lastMoveTouch2.phase = TouchPhase::Ended;
                }
                break;
        }
        lastTouch[static_cast<size_t>(i)] = t;
    }
}

void TPSInputController::TouchBegan(const engine::Touch& t, bool joystickTouch) {
    (void)joystickTouch;
    DynamicData* data = DynamicData::Instance();
    if (data && data->gameMode() == GameMode::DEFEND) {
        // Defend levels have no joystick: the first finger turns the view from its first move.
        if (moveTouchFingerId == -1) moveTouchFingerId = t.fingerId;
        return;
    }
    const int halfWidth = engine::Screen::width() / 2;
    // The joystick is centred wherever the finger lands on the left half, so it starts with no
    // deflection. The stored id lets TouchPass recognise the finger later.
    if (t.position.x < static_cast<float>(halfWidth)) {
        moveTouchStartPosition = t.position;
        thumbCenter = t.position;
        thumbCenterToScreen = t.position;
        thumbTouchFingerId = t.fingerId;
    } else if (glm::length(t.position - shootThumbCenterToScreen) < thumbRadius) {
        shootingTouchFingerId = t.fingerId;
    }
}

void TPSInputController::SetDeflection(const engine::Touch& t, glm::vec2 d) {
    const float r = thumbRadius;
    if (r <= 0.f) return;  // a screen too narrow for a joystick
    // With a radius of 100, an offset of (30, 40) gives a deflection of (0.3, 0.4) and a knob
    // position of (15, 20).
    touchX = d.x / r;
    touchY = d.y / r;
    const float len = glm::length(d);
    if (len < r) {
        moveThumbPos = glm::vec2(touchX, touchY) * 50.f;
    } else {
        moveThumbPos = d / len * 50.f;
        // Outside the circle the larger component is pinned to +-1 (a square mapping).
        if (std::abs(touchX) > std::abs(touchY)) {
            // The division must use the larger component before it is pinned: (1.5, 0.75) becomes
            // (1, 0.5), which keeps the direction.
            touchY /= std::abs(touchX);
            touchX = Sign(touchX);
        } else if (touchY != 0.f) {
            touchX /= std::abs(touchY);
            touchY = Sign(touchY);
        } else {
            touchX = touchY = 0.f;
        }
    }
    // Any finger that deflects the joystick becomes its owner, even one that slid into the circle
    // after landing elsewhere.
    thumbTouchFingerId = t.fingerId;
}

void TPSInputController::ShootThumb(const engine::Touch& t) {
    if (!enableShootingInput || t.fingerId != shootingTouchFingerId) return;
    const float r = thumbRadius;
    if (r <= 0.f) return;
    const glm::vec2 e = t.position - shootThumbCenter;
    const float len = glm::length(e);
    const bool stationary = t.phase == TouchPhase::Stationary;
    const bool moved = t.phase == TouchPhase::Moved;
    if (len < r) {
        const float x = std::clamp(e.x, -r, r);
        // A held thumb sets the turn from its offset: 40 pixels give 0.2. A moving thumb adds a
        // smaller amount, here 0.08, to the turn the drag has already produced.
        if (stationary) cameraRotation.x = x * 0.005f;
        if (moved) cameraRotation.x += x * 0.002f;
        lastShootTouch = t.position;
        shootThunmPos = e / r * 50.f;
    } else {
        // Outside the circle the turn depends only on the side, not the distance. With a radius of
        // 100, a held thumb turns by 1 or -1.
        if (stationary) cameraRotation.x = Sign(e.x) * r * 0.01f;
        if (moved) cameraRotation.x += Sign(e.x) * r * 0.006f;
        // The recorded point and the knob both stay on their circle's edge, however far the finger
        // goes.
        lastShootTouch = shootThumbCenter + e / len * r;
        shootThunmPos = e / len * 50.f;
    }
}

void TPSInputController::DebugInput() {
    // Kill, heal and level-up keys are a developer's tools: live only with --debug-keys.
    if (!engine::Engine::options().debugKeys || !player) return;
    // Kill and heal act on every frame the key is held, while the level key below acts once per
    // press.
    if (Input::GetButton("K")) player->OnHit(player->GetMaxHp());
    if (Input::GetButton("H")) player->GetHealed(static_cast<int>(player->GetMaxHp()));
    if (Input::GetButtonDown("N")) {
        GameState& state = GameApp::GetInstance().GetGameState();
        state.LevelNum += 1;
        engine::Debug::Log(engine::Str("LevelNum ", state.LevelNum));
        // Saved at once, so the raised level is kept.
        GameApp::GetInstance().Save();
    }
}

}  // namespace Rotmarch
