#include "legacy2d/iPhoneInputMgr.h"

#include "engine/core/Time.h"
#include "engine/input/Input.h"

namespace legacy2d {

const std::vector<UITouchInner>& iPhoneInputMgr::MockTouches() {
    if (engine::Time::frameCount() == lastFrameCounter) return touches;
    lastFrameCounter = engine::Time::frameCount();
    touches.clear();
    // A press released within the same frame still counts as held for this frame, so a quick
    // click becomes a began touch now and an ended one next frame instead of being lost.
    const bool held =
        engine::Input::GetMouseButton(0) || (!buttonDown && engine::Input::GetMouseButtonDown(0));
    const engine::vec2 pos = engine::Input::mousePosition();
    UITouchInner t;
    t.fingerId = 0;
    t.position = pos;
    if (held && !buttonDown) {
        t.phase = TouchPhase::Began;
        touches.push_back(t);
        buttonDown = true;
        lastPosition = pos;
        lastTime = engine::Time::time();
    } else if (held) {
        if (pos == lastPosition) return touches;
        t.phase = TouchPhase::Moved;
        t.deltaPosition = pos - lastPosition;
        t.deltaTime = engine::Time::time() - lastTime;
        touches.push_back(t);
        lastPosition = pos;
        lastTime = engine::Time::time();
    } else if (buttonDown) {
        t.phase = TouchPhase::Ended;
        touches.push_back(t);
        buttonDown = false;
    }
    return touches;
}

void iPhoneInputMgr::Reset() {
    touches.clear();
    buttonDown = false;
    lastPosition = engine::vec2(0);
    lastTime = 0;
    lastFrameCounter = -1;
}

}  // namespace legacy2d
