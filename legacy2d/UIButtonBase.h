#pragma once
// Base of the button kinds: three looks (normal, pressed, disabled: sprites 0, 1, 2) and an
// optional hover sprite drawn over the pressed look.
#include <memory>

#include "legacy2d/UIControlVisible.h"

namespace legacy2d {

class UIButtonBase : public UIControlVisible {
public:
    enum class State { Normal = 0, Pressed = 1, Disabled = 2 };

    UIButtonBase();

    void Draw() override;

    void SetTexture(State state, MaterialRef material, const Rect& textureRect);
    void SetTexture(State state, MaterialRef material, const Rect& textureRect, vec2 size);
    void SetTextureSize(State state, vec2 size);
    void SetColor(State state, Color color);
    void SetRotate(float rotation);
    float GetRotate() const;
    void SetHoverSprite(MaterialRef material, const Rect& textureRect, vec2 centerDelta = vec2(0));
    void SetClip(const Rect& clipRect);

    State GetState() const { return m_State; }
    UISprite* hoverSprite() const { return m_HoverSprite.get(); }

protected:
    // Every look at the centre of the rectangle.
    void CenterSprites();

    State m_State = State::Normal;
    std::unique_ptr<UISprite> m_HoverSprite;
    vec2 m_HoverCenterDelta{0};
};

}  // namespace legacy2d
