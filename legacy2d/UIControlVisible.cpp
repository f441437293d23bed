/*
 * Owns the sprites of a control and forwards texture, size, colour, position and rotation changes
 * to one of them by index. The setters find their sprite through sprite(), which holds the range
 * check, so a subclass has to call CreateSprite or fill m_Sprite first. DrawOne then passes a
 * sprite on to the parent container.
 */
#include "legacy2d/UIControlVisible.h"

#include <stdexcept>
#include <string>

namespace legacy2d {

void UIControlVisible::CreateSprite(int number) {
    // Earlier sprites are destroyed here, so references from sprite() do not survive this call.
    m_Sprite.clear();
    for (int i = 0; i < number; ++i) m_Sprite.push_back(std::make_unique<UISprite>());
}

UISprite& UIControlVisible::sprite(int index) const {
    if (index < 0 || index >= int(m_Sprite.size()))
        throw std::out_of_range("legacy2d: sprite index " + std::to_string(index) + " of " +
                                std::to_string(m_Sprite.size()));
    return *m_Sprite[size_t(index)];
}

void UIControlVisible::SetSpriteTexture(int index, MaterialRef material, const Rect& textureRect) {
    SetSpriteTexture(index, std::move(material), textureRect, {textureRect.width, textureRect.height});
}

void UIControlVisible::SetSpriteTexture(int index, MaterialRef material, const Rect& textureRect, vec2 size) {
    UISprite& s = sprite(index);
    s.SetMaterial(std::move(material));
    s.SetTextureRect(textureRect);
    s.SetSize(size);
}

void UIControlVisible::SetSpriteSize(int index, vec2 size) {
    sprite(index).SetSize(size);
}
void UIControlVisible::SetSpriteColor(int index, Color color) {
    sprite(index).SetColor(color);
}
void UIControlVisible::SetSpritePosition(int index, vec2 position) {
    sprite(index).SetPosition(position);
}
void UIControlVisible::SetSpriteRotation(int index, float rotation) {
    sprite(index).SetRotation(rotation);
}
float UIControlVisible::GetSpriteRotation(int index) const {
    return sprite(index).Rotation();
}

void UIControlVisible::SetClip(const Rect& clipRect) {
    UIControl::SetClip(clipRect);
    // Reaches only the sprites present now; ones made later need the clip set on them, as
    // UILabel::Layout does.
    for (auto& s : m_Sprite) s->SetClip(clipRect);
}

void UIControlVisible::ClearClip() {
    UIControl::ClearClip();
    for (auto& s : m_Sprite) s->ClearClip();
}

void UIControlVisible::DrawOne(UISprite& s) {
    // Without a parent nothing is drawn.
    if (m_Parent) m_Parent->DrawSprite(&s);
}

}  // namespace legacy2d
