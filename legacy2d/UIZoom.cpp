/*
 * Keeps two captured fingers in two slots and reports how the distance between them changes. A
 * finger that lands inside takes the slot m_FingerIndex points to, and the pinch starts when both
 * slots are filled. A held finger that lifts frees its slot and makes it the next one to fill, so
 * a new finger can start another pinch with the one still down.
 */
#include "legacy2d/UIZoom.h"

#include <cmath>

namespace legacy2d {

namespace {
float Between(vec2 a, vec2 b) {
    return std::hypot(a.x - b.x, a.y - b.y);
}
}  // namespace

bool UIZoom::HandleInput(UITouchInner touch) {
    switch (touch.phase) {
        case TouchPhase::Began:
            if (PtInRect(touch.position)) {
                m_TouchInfo[size_t(m_FingerIndex)] = {touch.fingerId, touch.position};
                m_FingerIndex = 1 - m_FingerIndex;
                if (BothHeld()) {
                    m_Distance = Between(m_TouchInfo[0].TouchPosition, m_TouchInfo[1].TouchPosition);
                    m_Zoom = true;
                    SendEvent(Begin);
                }
            }
            return false;
        case TouchPhase::Moved: {
            if (!BothHeld() || !PtInRect(touch.position)) return false;
            int slot = -1;
            if (m_TouchInfo[0].FingerId == touch.fingerId)
                slot = 0;
            else if (m_TouchInfo[1].FingerId == touch.fingerId)
                slot = 1;
            if (slot < 0) return false;
            m_TouchInfo[size_t(slot)].TouchPosition = touch.position;
            const float d = Between(m_TouchInfo[0].TouchPosition, m_TouchInfo[1].TouchPosition);
            // Fingers at (0, 0) and (30, 40) are 50 apart; when the second moves to (60, 80) the
            // distance is 100 and Zoom carries 50.
            SendEvent(Zoom, d - m_Distance);
            m_Distance = d;
            return true;
        }
        case TouchPhase::Ended: {
            for (int i = 0; i < 2; ++i)
                if (m_TouchInfo[size_t(i)].FingerId == touch.fingerId) {
                    m_TouchInfo[size_t(i)].FingerId = -1;
                    m_FingerIndex = i;
                }
            // The other finger's later release finds m_Zoom cleared and sends no second End.
            if (!m_Zoom) return false;
            m_Zoom = false;
            SendEvent(End);
            return true;
        }
        default:
            return false;
    }
}

}  // namespace legacy2d
