#pragma once
// Toggles on each release inside: Down when it becomes pressed, Up when it is let out again.
#include "legacy2d/UIButtonBase.h"

namespace legacy2d {

class UIPushButton : public UIButtonBase {
public:
    enum Command { Down = 0, Up = 1 };

    bool HandleInput(UITouchInner touch) override;
    void SetRect(const Rect& rect);
    // No event.
    void Set(bool down);
    bool Get() const { return m_State == State::Pressed; }
    // Releases the finger, keeps the state.
    void Reset() { m_FingerId = -1; }

    int fingerId() const { return m_FingerId; }

private:
    int m_FingerId = -1;
};

}  // namespace legacy2d
