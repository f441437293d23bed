#pragma once
// Between the input system (SDL polling) and the Input facade: raw events in, one frame state out.
#include <vector>

#include "engine/core/Math.h"
#include "engine/input/Input.h"

namespace engine::detail {

struct InputEvent {
    enum Kind {
        FingerDown,
        FingerMove,
        FingerUp,
        FingerCancel,
        KeyDown,
        KeyUp,
        MouseMove,    // absolute position in pos
        MouseMotion,  // relative movement in pos (locked cursor)
        MouseDown,
        MouseUp,
        FocusLost,
        FocusGained,
    };
    Kind kind;
    int id = 0;  // finger id, key code or mouse button
    vec2 pos{0};
};

// Frame order: BeginFrame, ApplyEvent for each real event, EndFrame (scripted events, touch list,
// axes).
void InputBeginFrame(float now);
void InputApplyEvent(const InputEvent& e);
void InputEndFrame(float unscaledDt, float now);
void InputSetMouseAsTouch(bool on);
// A fresh engine: no input state and the default axis/button table.
void InputResetAll();
// Called when the lock or visibility changes or the focus moves; the system applies it to SDL.
// centre: the game let go of the pointer, which is to appear in the middle of the window.
using CursorApplier = void (*)(bool locked, bool visible, bool centre);
void InputSetCursorApplier(CursorApplier applier);
bool InputFocused();

}  // namespace engine::detail
