#pragma once
// A dial turned by the captured finger about the centre of the rectangle; it keeps its last
// direction on release.
#include "legacy2d/UIButtonBase.h"

namespace legacy2d {

class UIWheelButton : public UIButtonBase {
public:
    enum Command { Down = 0, Rotate = 1, Up = 2 };

    bool HandleInput(UITouchInner touch) override;
    void SetRect(const Rect& rect);
    float Direction() const { return m_Direction; }
    // Turns all three looks.
    void SetDirection(float direction);

    int fingerId() const { return m_FingerId; }

private:
    int m_FingerId = -1;
    vec2 m_Center{0};
    float m_Direction = 0;
};

}  // namespace legacy2d
