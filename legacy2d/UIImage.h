#pragma once
// A picture that reports taps: it remembers where a finger began and consumes only the ending
// touch of a click, so controls below it still see everything else.
#include "legacy2d/UIControlVisible.h"

namespace legacy2d {

class UIImage : public UIControlVisible {
public:
    enum Command { Click = 0 };

    UIImage();

    void Draw() override;
    bool HandleInput(UITouchInner touch) override;
    void SetRect(const Rect& rect);
    void SetTexture(MaterialRef material, const Rect& textureRect);
    void SetTexture(MaterialRef material, const Rect& textureRect, vec2 size);
    void SetTextureSize(vec2 size) { SetSpriteSize(0, size); }
    void SetColor(Color color) { SetSpriteColor(0, color); }
    void SetRotation(float rotation) { SetSpriteRotation(0, rotation); }
    float GetRotation() const { return GetSpriteRotation(0); }

    int touchFingerId() const { return m_TouchFingerId; }

private:
    int m_TouchFingerId = -1;
};

}  // namespace legacy2d
