#pragma once
// Raises Click when a press that began inside ends inside; shows the pressed look while the
// finger is inside.
#include "legacy2d/UIButtonBase.h"

namespace legacy2d {

class UIClickButton : public UIButtonBase {
public:
    enum Command { Click = 0 };

    bool HandleInput(UITouchInner touch) override;
    void SetRect(const Rect& rect);
    void Reset();

    int fingerId() const { return m_FingerId; }

private:
    int m_FingerId = -1;
};

}  // namespace legacy2d
