/*
 * Draws a button as one of three sprites, chosen at draw time from the enable flag and the state.
 * The State values double as sprite indices, so the setters cast them straight to an index and the
 * two must stay in step. The optional hover sprite is held apart from those three and needs its
 * own placing and clipping.
 */
#include "legacy2d/UIButtonBase.h"

namespace legacy2d {

UIButtonBase::UIButtonBase() {
    CreateSprite(3);
}

void UIButtonBase::Draw() {
    // Tested first, so a disabled button shows its disabled look even while m_State is Pressed.
    if (!m_Enable) {
        DrawOne(*m_Sprite[2]);
    } else if (m_State == State::Normal) {
        DrawOne(*m_Sprite[0]);
    } else if (m_State == State::Pressed) {
        DrawOne(*m_Sprite[1]);
        if (m_HoverSprite) {
            // Placed again on each draw, so it follows a rectangle that has changed since
            // SetHoverSprite.
            m_HoverSprite->SetPosition(m_Rect.center() + m_HoverCenterDelta);
            DrawOne(*m_HoverSprite);
        }
    }
}

void UIButtonBase::SetTexture(State state, MaterialRef material, const Rect& textureRect) {
    SetSpriteTexture(int(state), std::move(material), textureRect);
}

void UIButtonBase::SetTexture(State state, MaterialRef material, const Rect& textureRect, vec2 size) {
    SetSpriteTexture(int(state), std::move(material), textureRect, size);
}

void UIButtonBase::SetTextureSize(State state, vec2 size) {
    SetSpriteSize(int(state), size);
}

void UIButtonBase::SetColor(State state, Color color) {
    SetSpriteColor(int(state), color);
}

void UIButtonBase::SetRotate(float rotation) {
    for (auto& s : m_Sprite) s->SetRotation(rotation);
}

float UIButtonBase::GetRotate() const {
    return GetSpriteRotation(int(m_State));
}

void UIButtonBase::SetHoverSprite(MaterialRef material, const Rect& textureRect, vec2 centerDelta) {
    m_HoverSprite = std::make_unique<UISprite>();
    m_HoverSprite->SetMaterial(std::move(material));
    m_HoverSprite->SetTextureRect(textureRect);
    // The size comes from the texture rectangle, so a 32 by 16 area is drawn 32 by 16.
    m_HoverSprite->SetSize({textureRect.width, textureRect.height});
    m_HoverSprite->SetPosition(m_Rect.center() + centerDelta);
    m_HoverCenterDelta = centerDelta;
}

void UIButtonBase::SetClip(const Rect& clipRect) {
    UIControlVisible::SetClip(clipRect);
    if (m_HoverSprite) m_HoverSprite->SetClip(clipRect);
}

// Sprites keep their own positions, so this must run again after m_Rect changes.
void UIButtonBase::CenterSprites() {
    for (auto& s : m_Sprite) s->SetPosition(m_Rect.center());
}

}  // namespace legacy2d
