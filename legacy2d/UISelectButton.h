#pragma once
// Raises Select on the first release inside and then stays selected until Set(false).
#include "legacy2d/UIButtonBase.h"

namespace legacy2d {

class UISelectButton : public UIButtonBase {
public:
    // Unselect is never raised.
    enum Command { Select = 0, Unselect = 1 };

    bool HandleInput(UITouchInner touch) override;
    void SetRect(const Rect& rect);
    void Set(bool select);
    bool Get() const { return m_State == State::Pressed; }
    void Reset() { m_FingerId = -1; }

    int fingerId() const { return m_FingerId; }

private:
    int m_FingerId = -1;
};

}  // namespace legacy2d
