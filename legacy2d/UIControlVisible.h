#pragma once
// A control that shows sprites. An index outside the sprite array throws std::out_of_range and
// changes nothing.
#include <memory>
#include <vector>

#include "legacy2d/UIControl.h"
#include "legacy2d/UISprite.h"

namespace legacy2d {

class UIControlVisible : public UIControl {
public:
    void CreateSprite(int number);
    void SetSpriteTexture(int index, MaterialRef material, const Rect& textureRect);
    void SetSpriteTexture(int index, MaterialRef material, const Rect& textureRect, vec2 size);
    void SetSpriteSize(int index, vec2 size);
    void SetSpriteColor(int index, Color color);
    void SetSpritePosition(int index, vec2 position);
    void SetSpriteRotation(int index, float rotation);
    float GetSpriteRotation(int index) const;
    void SetClip(const Rect& clipRect);
    void ClearClip();

    int spriteCount() const { return int(m_Sprite.size()); }
    UISprite& sprite(int index) const;

protected:
    // Queues one sprite through the parent.
    void DrawOne(UISprite& s);

    std::vector<std::unique_ptr<UISprite>> m_Sprite;
};

}  // namespace legacy2d
