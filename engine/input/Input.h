#pragma once
// What the player touches, clicks and presses, as game code reads it. The input system fills it
// once per frame (PollInput) from SDL events, or from what a test injected; every read below sees
// the same state for the whole frame.
//
// Screen positions are pixels of the drawable with the origin at the bottom left, y up.
// Keys are SDL key codes (printable keys are their lower-case character: 'a', '1', ' ').
// Mouse buttons: 0 left, 1 right, 2 middle.
//
// Named axes and buttons (extendable with DefineAxis / DefineButton):
//   "Horizontal"  a/d and left/right arrows, -1..1, smoothed (see GetAxis)
//   "Vertical"    s/w and down/up arrows, -1..1, smoothed
//   "Mouse X", "Mouse Y"  mouse movement of the frame in pixels x 0.1 (y up), not smoothed
//   "Fire1" (left ctrl, left mouse), "Fire2" (left alt, right mouse), "Fire3" (left shift,
//   middle mouse), "Jump" (space), "Submit" (return), "Cancel" (escape),
//   "K", "H", "N" (those letter keys), "Weapon1", "Weapon2", "Weapon3" (keys 1..3)
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

using KeyCode = std::int32_t;

// The SDL key codes game code names most (the same values as SDLK_*).
namespace Key {
inline constexpr KeyCode Backspace = 8;
inline constexpr KeyCode Tab = 9;
inline constexpr KeyCode Return = 13;
inline constexpr KeyCode Escape = 27;
inline constexpr KeyCode Space = 32;
inline constexpr KeyCode F1 = 58 | (1 << 30);  // F2..F12 follow
inline constexpr KeyCode Right = 79 | (1 << 30);
inline constexpr KeyCode Left = 80 | (1 << 30);
inline constexpr KeyCode Down = 81 | (1 << 30);
inline constexpr KeyCode Up = 82 | (1 << 30);
inline constexpr KeyCode LeftCtrl = 224 | (1 << 30);
inline constexpr KeyCode LeftShift = 225 | (1 << 30);
inline constexpr KeyCode LeftAlt = 226 | (1 << 30);
inline constexpr KeyCode RightCtrl = 228 | (1 << 30);
inline constexpr KeyCode RightShift = 229 | (1 << 30);
inline constexpr KeyCode RightAlt = 230 | (1 << 30);
}  // namespace Key

enum class TouchPhase { Began = 0, Moved = 1, Stationary = 2, Ended = 3, Canceled = 4 };

struct Touch {
    int fingerId = 0;
    vec2 position{0};       // pixels, bottom-left origin
    vec2 deltaPosition{0};  // since the previous frame
    float deltaTime = 0;    // real seconds since this touch last changed
    int tapCount = 1;       // quick taps at one place count up
    TouchPhase phase = TouchPhase::Began;
};

enum class CursorLockMode { None, Locked };

// One named axis or button of the input table.
struct InputAxis {
    std::string name;
    std::vector<KeyCode> positiveKeys;
    std::vector<KeyCode> negativeKeys;
    std::vector<int> mouseButtons;  // count as the positive side
    int mouseMotion = -1;           // 0: mouse x movement, 1: mouse y movement (instead of keys)
    float sensitivity = 3;          // units per second towards the pressed side (keys only)
    float gravity = 3;              // units per second back to 0 when released
    bool snap = true;               // pressing the opposite side jumps to 0 first
};

class Input {
public:
    // Touches of this frame, in the order their fingers went down. A held, unmoved finger is
    // reported as Stationary every frame; Ended/Canceled are reported once, then the touch goes.
    static int touchCount();
    static Touch GetTouch(int index);  // a default Touch when out of range
    static const std::vector<Touch>& touches();
    // True when the mouse stands in for one finger (--touch).
    static bool mouseAsTouch();

    // While the cursor is locked (and the window has the focus) the pointer is hidden and sits in
    // the middle of the view; when the game lets go of it, it shows up there.
    static vec2 mousePosition();
    static vec2 mouseDelta();  // pixels this frame, y up
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);

    static bool GetKey(KeyCode key);
    static bool GetKeyDown(KeyCode key);
    static bool GetKeyUp(KeyCode key);
    // By name: "a", "escape", "left", "space", "left shift", "f1", ... (case-insensitive).
    static bool GetKey(std::string_view keyName);
    static bool GetKeyDown(std::string_view keyName);
    static bool GetKeyUp(std::string_view keyName);
    // The key code of a name, 0 when unknown.
    static KeyCode KeyFromName(std::string_view keyName);
    static bool anyKey();
    static bool anyKeyDown();
    // The back key (Escape; the phone's back button) went down this frame.
    static bool backKeyDown();

    // Smoothed towards -1/0/1 at the axis' sensitivity and gravity on real time; "Mouse X/Y"
    // are never smoothed. Unknown names log one error line and read 0.
    static float GetAxis(std::string_view name);
    // -1, 0 or 1 from the keys alone (the mouse axes read the same as GetAxis).
    static float GetAxisRaw(std::string_view name);
    static bool GetButton(std::string_view name);
    static bool GetButtonDown(std::string_view name);
    static bool GetButtonUp(std::string_view name);
    // Adds or replaces an entry of the axis/button table.
    static void DefineAxis(const InputAxis& axis);
    static void DefineButton(std::string_view name, std::vector<KeyCode> keys,
                             std::vector<int> mouseButtons = {});
    static bool HasAxis(std::string_view name);

    // Cursor lock (relative mouse, hidden pointer) and visibility. Losing the window focus releases
    // both until the focus comes back.
    static CursorLockMode lockState();
    static void SetLockState(CursorLockMode mode);
    static bool cursorVisible();
    static void SetCursorVisible(bool visible);

    // ---- Injection for tests (applied at the next frame's PollInput, in call order) ----
    // Fingers go through the same phase logic as real touch events.
    static void FingerDown(int fingerId, vec2 position);
    static void FingerMove(int fingerId, vec2 position);
    static void FingerUp(int fingerId);
    static void FingerCancel(int fingerId);
    // A drag over several frames: down at `from` next frame, then `moveFrames` frames moving in
    // even steps to `to`, then (with release) up one frame later.
    static void ScriptDrag(int fingerId, vec2 from, vec2 to, int moveFrames, bool release = true);
    // Replaces the touch list of the next frame only, as given (raw records, no phase logic).
    static void SetTouchesOnce(std::vector<Touch> touches);
    static void PressKey(KeyCode key);
    static void ReleaseKey(KeyCode key);
    // One press this frame and the release the frame after.
    static void TapKey(KeyCode key);
    static void MoveMouse(vec2 position);
    static void PressMouseButton(int button);
    static void ReleaseMouseButton(int button);
    // Forces an axis value (GetAxis and GetAxisRaw) until cleared.
    static void SetAxisOverride(std::string_view name, float value);
    static void ClearAxisOverride(std::string_view name);
    // Forgets all input state, injections and overrides (keeps the axis table).
    static void ResetState();
};

}  // namespace engine
