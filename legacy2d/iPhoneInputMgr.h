#pragma once
// Mouse button 0 as one finger where there is no touch screen: one began, moved and ended touch
// a press; nothing while the mouse is held still.
#include <vector>

#include "legacy2d/UITouchInner.h"

namespace legacy2d {

class iPhoneInputMgr {
public:
    // The touches of this frame; a second call in the same frame returns the same array.
    static const std::vector<UITouchInner>& MockTouches();
    // A new engine run starts from a released mouse.
    static void Reset();

private:
    static inline std::vector<UITouchInner> touches;
    static inline bool buttonDown = false;
    static inline engine::vec2 lastPosition{0};
    static inline float lastTime = 0;
    static inline long lastFrameCounter = -1;
};

}  // namespace legacy2d
