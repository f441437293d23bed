#pragma once
// The toolkit's own record of one touch: screen pixels, origin bottom-left, y up.
#include "engine/core/Math.h"
#include "engine/input/Input.h"

namespace legacy2d {

using TouchPhase = engine::TouchPhase;

struct UITouchInner {
    int fingerId = 0;
    engine::vec2 position{0};
    engine::vec2 deltaPosition{0};
    float deltaTime = 0;
    int tapCount = 0;
    TouchPhase phase = TouchPhase::Began;
};

}  // namespace legacy2d
