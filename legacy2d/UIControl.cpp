/*
 * Supplies the controls' shared hit test, clipping and event passing, plus an angle helper.
 */
#include "legacy2d/UIControl.h"

#include <cmath>
#include <numbers>

namespace legacy2d {

bool UIControl::PtInRect(vec2 p) const {
    if (!m_Rect.Contains(p)) return false;
    // With a clip set, a point must lie in both rectangles, so clipped-away parts take no touches.
    return !m_Clip || m_ClipRect.Contains(p);
}

bool UIControl::HandleInput(UITouchInner) {
    return false;
}

void UIControl::SetClip(const Rect& clipRect) {
    m_ClipRect = clipRect;
    m_Clip = true;
}

void UIControl::ClearClip() {
    m_Clip = false;
}

void UIControl::SendEvent(int command, float wparam, float lparam) {
    if (m_Parent) m_Parent->SendEvent(this, command, wparam, lparam);
}

float DirectionOf(vec2 center, vec2 point) {
    const float dx = point.x - center.x, dy = point.y - center.y;
    float a = std::atan2(dy, dx);
    // atan2 is negative below the centre; straight down, -pi/2 becomes 3pi/2.
    if (dy < 0) a += 2 * std::numbers::pi_v<float>;
    return a;
}

}  // namespace legacy2d
