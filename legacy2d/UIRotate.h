#pragma once
// A twist area: the finger's angle about the centre of the rectangle; Begin and the first Rotate
// once the angle has changed by more than MinRotate, Rotate with each change in (-pi, pi] after.
// Touches outside the rectangle are ignored and the finger stays captured.
#include "legacy2d/UIControl.h"

namespace legacy2d {

class UIRotate : public UIControl {
public:
    enum Command { Begin = 0, Rotate = 1, End = 2 };

    bool HandleInput(UITouchInner touch) override;
    void SetRect(const Rect& rect);
    float MinRotate() const { return m_MinRotate; }
    void SetMinRotate(float v) { m_MinRotate = v; }

    int fingerId() const { return m_FingerId; }
    bool rotating() const { return m_Rotate; }

private:
    int m_FingerId = -1;
    float m_TouchDirection = 0;
    vec2 m_Center{0};
    bool m_Rotate = false;
    float m_MinRotate = 0;
};

}  // namespace legacy2d
