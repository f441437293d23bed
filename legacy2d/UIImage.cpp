/*
 * Shows one sprite and turns a finished touch into a Click event. The constructor makes sprite 0,
 * which Draw and SetRect index directly. HandleInput notes a beginning finger and later matches an
 * ending touch against that id and the rectangle.
 */
#include "legacy2d/UIImage.h"

namespace legacy2d {

UIImage::UIImage() {
    CreateSprite(1);
}

void UIImage::Draw() {
    DrawOne(*m_Sprite[0]);
}

void UIImage::SetRect(const Rect& rect) {
    m_Rect = rect;
    m_Sprite[0]->SetPosition(rect.center());
}

void UIImage::SetTexture(MaterialRef material, const Rect& textureRect) {
    SetSpriteTexture(0, std::move(material), textureRect);
}

void UIImage::SetTexture(MaterialRef material, const Rect& textureRect, vec2 size) {
    SetSpriteTexture(0, std::move(material), textureRect, size);
}

bool UIImage::HandleInput(UITouchInner touch) {
    if (touch.phase == TouchPhase::Began) {
        // Noted wherever it lands; the newest finger replaces an earlier one.
        m_TouchFingerId = touch.fingerId;
        return false;
    }
    if (touch.phase == TouchPhase::Ended && touch.fingerId == m_TouchFingerId && PtInRect(touch.position)) {
        SendEvent(Click);
        m_TouchFingerId = -1;
        return true;
    }
    return false;
}

}  // namespace legacy2d
