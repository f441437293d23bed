/*
 * Captures a finger that lands inside and selects the button when it lifts inside; once pressed,
 * further taps are consumed without an event.
 */
#include "legacy2d/UISelectButton.h"

namespace legacy2d {

void UISelectButton::SetRect(const Rect& rect) {
    m_Rect = rect;
    CenterSprites();
}

void UISelectButton::Set(bool select) {
    m_State = select ? State::Pressed : State::Normal;
    // A finger still held is dropped, so its release cannot select again after Set(false).
    m_FingerId = -1;
}

bool UISelectButton::HandleInput(UITouchInner touch) {
    if (touch.phase == TouchPhase::Began) {
        if (!PtInRect(touch.position)) return false;
        m_FingerId = touch.fingerId;
        return true;
    }
    if (touch.fingerId != m_FingerId) return false;
    if (touch.phase == TouchPhase::Ended) {
        m_FingerId = -1;
        if (PtInRect(touch.position) && m_State == State::Normal) {
            m_State = State::Pressed;
            SendEvent(Select);
        }
    }
    return true;
}

}  // namespace legacy2d
