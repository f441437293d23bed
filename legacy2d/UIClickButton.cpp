#include "legacy2d/UIClickButton.h"

namespace legacy2d {

void UIClickButton::SetRect(const Rect& rect) {
    m_Rect = rect;
    CenterSprites();
}

void UIClickButton::Reset() {
    m_State = State::Normal;
    m_FingerId = -1;
}

bool UIClickButton::HandleInput(UITouchInner touch) {
    if (touch.phase == TouchPhase::Began) {
        if (!PtInRect(touch.position)) return false;
        // A second finger that begins inside takes the button over.
        m_State = State::Pressed;
        m_FingerId = touch.fingerId;
        return true;
    }
    if (touch.fingerId != m_FingerId) return false;
    if (touch.phase == TouchPhase::Ended) {
        m_FingerId = -1;
        m_State = State::Normal;
        if (PtInRect(touch.position)) SendEvent(Click);
    } else if (touch.phase == TouchPhase::Moved) {
        m_State = PtInRect(touch.position) ? State::Pressed : State::Normal;
    }
    // A cancelled touch leaves the button captured and pressed until its finger ends.
    return true;
}

}  // namespace legacy2d
