#pragma once
// Turns the player's touches (or keyboard and mouse) into a move direction for the character, a
// turn request for the camera and the fire flags, once per frame. The player makes one at Init and
// hands it a fresh InputInfo each frame; the cameras read CameraRotation after all per-frame work
// and the in-game screen draws the joystick from moveTouchStartPosition and moveThumbPos.
//
// Screen positions are pixels with the origin at the bottom left.
#include <array>
#include <string>

#include "battle/InputInfo.h"
#include "engine/core/Math.h"
#include "engine/input/Input.h"

namespace Rotmarch {

class GameScene;
class Player;

class InputController {
public:
    // Where nothing is: the joystick centre before the first touch, the unused fire thumb.
    static constexpr float kNowhere = -9999.f;

    InputController();
    virtual ~InputController() = default;
    InputController(const InputController&) = delete;
    InputController& operator=(const InputController&) = delete;

    // Fills inputInfo for this frame and sets the player's "isMoving"/"isShooting".
    virtual void ProcessInput(float deltaTime, InputInfo& inputInfo) = 0;

    // Joystick radius from the screen width, the centres parked, the current battle and its player
    // taken, every input switched on.
    virtual void Init();
    // The same with an explicit battle and player (either may be null).
    void Init(GameScene* scene, Player* player);

    glm::vec2 CameraRotation() const { return cameraRotation; }
    void SetCameraRotation(glm::vec2 r) { cameraRotation = r; }

    bool EnableMoveInput() const { return enableMoveInput; }
    void SetEnableMoveInput(bool on) { enableMoveInput = on; }
    bool EnableTurningAround() const { return enableTurningAround; }
    void SetEnableTurningAround(bool on) { enableTurningAround = on; }
    bool EnableShootingInput() const { return enableShootingInput; }
    void SetEnableShootingInput(bool on) { enableShootingInput = on; }

    glm::vec2 ThumbCenter() const { return thumbCenter; }
    glm::vec2 ShootThumbCenter() const { return shootThumbCenter; }
    float ThumbRadius() const { return thumbRadius; }
    glm::vec2 Deflection() const { return deflection; }
    const std::string& PhaseStr() const { return phaseStr; }
    glm::vec2 LastShootTouch() const { return lastShootTouch; }
    // The joystick centre pushed by the deflection: where the finger counts as being.
    glm::vec2 LastTouchPos() const { return thumbCenterToScreen + glm::vec2(touchX, touchY) * thumbRadius; }
    int GetMoveTouchFingerID() const { return thumbTouchFingerId; }
    int GetShootingTouchFingerID() const { return shootingTouchFingerId; }
    // The world move vector of the last frame (gravity included).
    glm::vec3 MoveDirection() const { return moveDirection; }

    // Whether the input comes from touches (--touch, or a touch screen) rather than the keyboard
    // and mouse.
    virtual bool UsesTouches() const;

    // The desktop mouse (never with touches). The battle holds it, hidden, its motion turning the
    // view, exactly while play runs (PlayRuns). The player lets go of it with Escape, the right
    // button (which takes it again) or by leaving the window; coming back to the window does not
    // take it, so a click elsewhere is not turned into a grab. When play goes on after a stop the
    // battle takes it back. Run once per frame by the camera, after the screens' work of the frame.
    void UpdateMouseHold();
    bool HoldsMouse() const { return holdsMouse; }
    // The battle is going away: the mouse is let go of if held.
    void LetGoOfMouse();
    // The battle is playing, game time moves and no screen that stops play is open (the revive,
    // result and pause screens, the trial-gun offer, the tutorial's first hint, the advert
    // manager's dialogs).
    bool PlayRuns() const;

    glm::vec2 moveTouchStartPosition{kNowhere, kNowhere};
    glm::vec2 moveThumbPos{0.f};   // knob offset from the joystick centre, at most 50 long
    glm::vec2 shootThunmPos{0.f};  // knob offset of the fire thumb

protected:
    std::array<engine::Touch, 2> lastTouch{};
    glm::vec2 cameraRotation{0.f};
    glm::vec2 deflection{0.f};
    glm::vec2 thumbCenter{kNowhere, kNowhere};
    glm::vec2 thumbCenterToScreen{kNowhere, kNowhere};
    glm::vec2 shootThumbCenter{kNowhere, kNowhere};
    glm::vec2 shootThumbCenterToScreen{kNowhere, kNowhere};
    glm::vec2 lastShootTouch{0.f};
    float touchX = 0.f;
    float touchY = 0.f;
    float thumbRadius = 0.f;
    int thumbTouchFingerId = -1;
    int shootingTouchFingerId = -1;
    int moveTouchFingerId = -1;
    int moveTouchFingerId2 = -1;
    std::string phaseStr = ".";
    glm::vec3 moveDirection{0.f};
    GameScene* gameScene = nullptr;
    Player* player = nullptr;

    bool enableMoveInput = true;
    bool enableTurningAround = true;
    bool enableShootingInput = true;

    bool holdsMouse = false;
    bool mouseLetGo = false;  // by the player, until play goes on after a stop
    bool playRan = false;     // PlayRuns at the last UpdateMouseHold
    bool hadFocus = true;
};

}  // namespace Rotmarch
