#pragma once
// The demos' input: real fingers (and the mouse as a finger with --touch) when there are any,
// else the mouse through the mock touches.
#include "engine/input/Input.h"
#include "legacy2d/UIManager.h"
#include "legacy2d/iPhoneInputMgr.h"

namespace legacy2d {

inline void FeedFrameTouches(UIManager& root) {
    if (engine::Input::mouseAsTouch() || engine::Input::touchCount() > 0) {
        for (const engine::Touch& t : engine::Input::touches()) {
            UITouchInner u;
            u.fingerId = t.fingerId;
            u.position = t.position;
            u.deltaPosition = t.deltaPosition;
            u.deltaTime = t.deltaTime;
            u.tapCount = t.tapCount;
            u.phase = t.phase;
            root.HandleInput(u);
        }
        return;
    }
    for (const UITouchInner& t : iPhoneInputMgr::MockTouches()) root.HandleInput(t);
}

}  // namespace legacy2d
