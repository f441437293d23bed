/*
 * Presses on touch down, then points the dial at the captured finger on each move and returns to
 * normal when it lifts, wherever that happens.
 */
#include "legacy2d/UIWheelButton.h"

namespace legacy2d {

void UIWheelButton::SetRect(const Rect& rect) {
    m_Rect = rect;
    m_Center = rect.center();
    CenterSprites();
}

void UIWheelButton::SetDirection(float direction) {
    m_Direction = direction;
    SetRotate(direction);
}

bool UIWheelButton::HandleInput(UITouchInner touch) {
    if (touch.phase == TouchPhase::Began) {
        if (!PtInRect(touch.position)) return false;
        m_State = State::Pressed;
        m_FingerId = touch.fingerId;
        SendEvent(Down);
        return true;
    }
    if (touch.fingerId != m_FingerId) return false;
    if (touch.phase == TouchPhase::Moved) {
        // The direction is stored before Rotate is sent, so a handler can read the same value from
        // Direction().
        SetDirection(DirectionOf(m_Center, touch.position));
        SendEvent(Rotate, m_Direction);
    } else if (touch.phase == TouchPhase::Ended) {
        m_State = State::Normal;
        m_FingerId = -1;
        SendEvent(Up);
    }
    return true;
}

}  // namespace legacy2d
