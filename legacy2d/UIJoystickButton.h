#pragma once
// A knob that follows the captured finger about the centre of the rectangle, its distance held
// between MinDistance and MaxDistance (a negative bound is no bound); back to the centre on
// release.
#include "legacy2d/UIButtonBase.h"

namespace legacy2d {

class UIJoystickButton : public UIButtonBase {
public:
    enum Command { Down = 0, Move = 1, Up = 2 };

    bool HandleInput(UITouchInner touch) override;
    void SetRect(const Rect& rect);

    float Direction() const { return m_Direction; }
    void SetDirection(float direction);
    float Distance() const { return m_Distance; }
    void SetDistance(float distance);
    float MinDistance() const { return m_MinDistance; }
    void SetMinDistance(float d) { m_MinDistance = d; }
    float MaxDistance() const { return m_MaxDistance; }
    void SetMaxDistance(float d) { m_MaxDistance = d; }

    int fingerId() const { return m_FingerId; }
    vec2 center() const { return m_Center; }

private:
    void PlaceKnob();

    int m_FingerId = -1;
    vec2 m_Center{0};
    float m_Direction = 0;
    float m_Distance = 0;
    float m_MinDistance = -1;
    float m_MaxDistance = -1;
};

}  // namespace legacy2d
