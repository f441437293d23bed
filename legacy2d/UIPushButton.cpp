/*
 * Captures a finger that lands inside and flips the state when it lifts inside; lifting outside
 * releases the finger and keeps the state.
 */
#include "legacy2d/UIPushButton.h"

namespace legacy2d {

void UIPushButton::SetRect(const Rect& rect) {
    m_Rect = rect;
    CenterSprites();
}

void UIPushButton::Set(bool down) {
    m_State = down ? State::Pressed : State::Normal;
    // Forgets a held finger, so its later release cannot flip the state just set.
    m_FingerId = -1;
}

bool UIPushButton::HandleInput(UITouchInner touch) {
    if (touch.phase == TouchPhase::Began) {
        if (!PtInRect(touch.position)) return false;
        m_FingerId = touch.fingerId;
        return true;
    }
    if (touch.fingerId != m_FingerId) return false;
    if (touch.phase == TouchPhase::Ended) {
        m_FingerId = -1;
        if (PtInRect(touch.position)) {
            if (m_State == State::Normal) {
                // The state changes before the event, so a handler calling Get sees the new one.
                m_State = State::Pressed;
                SendEvent(Down);
            } else if (m_State == State::Pressed) {
                m_State = State::Normal;
                SendEvent(Up);
            }
        }
    }
    return true;
}

}  // namespace legacy2d
