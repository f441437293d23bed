/*
 * Follows one captured finger and turns its positions into drag events, with m_TouchPosition as
 * the point the next difference is measured from.
 */
#include "legacy2d/UIMove.h"

#include <cmath>

namespace legacy2d {

bool UIMove::HandleInput(UITouchInner touch) {
    const vec2 p = touch.position;
    if (touch.phase == TouchPhase::Began) {
        if (PtInRect(p)) {
            m_FingerId = touch.fingerId;
            m_Move = false;
            m_TouchPosition = p;
            SendEvent(Begin, p.x, p.y);
        }
        return false;
    }
    if (touch.fingerId != m_FingerId) return false;
    if (touch.phase == TouchPhase::Moved) {
        // Below the threshold the start point is kept, so small moves add up: with MinX 10, a
        // finger down at x 100 sends nothing at 110, then Move 11 at 111.
        const vec2 d = p - m_TouchPosition;
        if (m_Move) {
            m_TouchPosition = p;
            SendEvent(Move, d.x, d.y);
            SendEvent(MovePos, p.x, p.y);
        } else if (std::abs(d.x) > m_MinX || std::abs(d.y) > m_MinY) {
            m_TouchPosition = p;
            m_Move = true;
            SendEvent(Move, d.x, d.y);
        }
        return true;
    }
    if (touch.phase == TouchPhase::Ended) {
        m_FingerId = -1;
        m_Move = false;
        m_TouchPosition = vec2(0);
        SendEvent(End, p.x, p.y);
    }
    return false;
}

}  // namespace legacy2d
