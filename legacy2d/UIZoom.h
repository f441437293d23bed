#pragma once
// A pinch area: two fingers that came down inside; Begin when the second lands, Zoom with each
// change of their distance, End when either lifts.
#include <array>

#include "legacy2d/UIControl.h"

namespace legacy2d {

class UIZoom : public UIControl {
public:
    enum Command { Begin = 0, Zoom = 1, End = 2 };

    struct TouchInfo {
        int FingerId = -1;
        vec2 TouchPosition{0};
    };

    bool HandleInput(UITouchInner touch) override;

    const std::array<TouchInfo, 2>& touchInfo() const { return m_TouchInfo; }
    int fingerIndex() const { return m_FingerIndex; }
    float distance() const { return m_Distance; }
    bool zooming() const { return m_Zoom; }

private:
    bool BothHeld() const { return m_TouchInfo[0].FingerId != -1 && m_TouchInfo[1].FingerId != -1; }

    std::array<TouchInfo, 2> m_TouchInfo{};
    int m_FingerIndex = 0;
    float m_Distance = 0;
    bool m_Zoom = false;
};

}  // namespace legacy2d
