/*
 * Captures a finger that lands in the rectangle and turns its movement into a direction and a
 * distance from the centre. HandleInput sends Down, Move and Up, and m_FingerId ties the later
 * phases to the captured finger. PlaceKnob puts the sprites where m_Center, m_Direction and
 * m_Distance say, so it has to follow a change to them.
 */
#include "legacy2d/UIJoystickButton.h"

#include <cmath>

namespace legacy2d {

void UIJoystickButton::SetRect(const Rect& rect) {
    m_Rect = rect;
    m_Center = rect.center();
    PlaceKnob();
}

void UIJoystickButton::SetDirection(float direction) {
    m_Direction = direction;
    PlaceKnob();
}

void UIJoystickButton::SetDistance(float distance) {
    m_Distance = distance;
    PlaceKnob();
}

void UIJoystickButton::PlaceKnob() {
    const vec2 at = m_Distance != 0
                        ? m_Center + m_Distance * vec2(std::cos(m_Direction), std::sin(m_Direction))
                        : m_Center;
    for (auto& s : m_Sprite) s->SetPosition(at);
}

bool UIJoystickButton::HandleInput(UITouchInner touch) {
    if (touch.phase == TouchPhase::Began) {
        if (!PtInRect(touch.position)) return false;
        m_State = State::Pressed;
        m_FingerId = touch.fingerId;
        SendEvent(Down);
        return true;
    }
    if (touch.fingerId != m_FingerId) return false;
    if (touch.phase == TouchPhase::Moved) {
        float d = std::hypot(touch.position.x - m_Center.x, touch.position.y - m_Center.y);
        if (m_MinDistance >= 0 && d < m_MinDistance) d = m_MinDistance;
        // Applied after the minimum, so the maximum wins if they cross. With a maximum of 50, a
        // finger 80 away gives 50.
        if (m_MaxDistance >= 0 && d > m_MaxDistance) d = m_MaxDistance;
        m_Distance = d;
        m_Direction = DirectionOf(m_Center, touch.position);
        PlaceKnob();
        SendEvent(Move, m_Direction, m_Distance);
    } else if (touch.phase == TouchPhase::Ended) {
        m_State = State::Normal;
        m_FingerId = -1;
        m_Distance = 0;
        PlaceKnob();
        // Sent after the reset, so the handler sees distance 0 with the last direction kept.
        SendEvent(Up);
    }
    return true;
}

}  // namespace legacy2d
