#pragma once
// A drag area: Begin where the finger comes down, Move once it has gone past MinX or MinY, then
// Move and MovePos for every further move, End where it lifts. Only moves are consumed.
#include "legacy2d/UIControl.h"

namespace legacy2d {

class UIMove : public UIControl {
public:
    enum Command { Begin = 0, Move = 1, End = 2, MovePos = 3 };

    bool HandleInput(UITouchInner touch) override;
    float MinX() const { return m_MinX; }
    void SetMinX(float v) { m_MinX = v; }
    float MinY() const { return m_MinY; }
    void SetMinY(float v) { m_MinY = v; }

    int fingerId() const { return m_FingerId; }
    bool moving() const { return m_Move; }

private:
    int m_FingerId = -1;
    vec2 m_TouchPosition{0};
    bool m_Move = false;
    float m_MinX = 0;
    float m_MinY = 0;
};

}  // namespace legacy2d
