#pragma once
// Where the EventSystem reads the pointer: the first touch, else the mouse once it has been used.
#include "engine/core/Math.h"

namespace engine::detail {

struct PointerState {
    bool present = false;  // a mouse, or a finger on the screen
    bool held = false;     // button or finger down
    vec2 position{0};      // window pixels, bottom-left origin
    int id = -1;           // -1 mouse, else the finger id
};

PointerState ReadPointer();

}  // namespace engine::detail
