/*
 * Turns the captured finger's position into changes of angle about the centre stored by SetRect,
 * each measured from m_TouchDirection.
 */
#include "legacy2d/UIRotate.h"

#include <cmath>
#include <numbers>

namespace legacy2d {

void UIRotate::SetRect(const Rect& rect) {
    m_Rect = rect;
    m_Center = rect.center();
}

bool UIRotate::HandleInput(UITouchInner touch) {
    constexpr float kPi = std::numbers::pi_v<float>;
    if (touch.phase == TouchPhase::Began) {
        if (PtInRect(touch.position)) {
            m_FingerId = touch.fingerId;
            m_TouchDirection = DirectionOf(m_Center, touch.position);
            m_Rotate = false;
        }
        return false;
    }
    if (touch.fingerId != m_FingerId || !PtInRect(touch.position)) return false;
    if (touch.phase == TouchPhase::Moved) {
        const float dir = DirectionOf(m_Center, touch.position);
        float change = dir - m_TouchDirection;
        // The shorter way round is taken: a raw difference of -6.0 becomes about 0.28 and one of
        // 6.1 becomes about -0.18.
        if (change < 0) change += 2 * kPi;
        if (change > kPi) change -= 2 * kPi;
        if (m_Rotate) {
            m_TouchDirection = dir;
            SendEvent(Rotate, change);
            return true;
        }
        // Up to the threshold m_TouchDirection stays put, so slow turns add up until they start
        // the rotation.
        if (std::abs(change) > m_MinRotate) {
            m_TouchDirection = dir;
            m_Rotate = true;
            SendEvent(Begin);
            SendEvent(Rotate, change);
            return true;
        }
        return false;
    }
    if (touch.phase == TouchPhase::Ended) {
        // Kept before the reset, so that End is sent only after a Begin.
        const bool was = m_Rotate;
        m_FingerId = -1;
        m_TouchDirection = 0;
        m_Rotate = false;
        if (was) {
            SendEvent(End);
            return true;
        }
    }
    return false;
}

}  // namespace legacy2d
