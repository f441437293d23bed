#pragma once
// An invisible wall: consumes every touch inside its rectangle, so nothing below sees it.
#include "legacy2d/UIControl.h"

namespace legacy2d {

class UIBlock : public UIControl {
public:
    bool HandleInput(UITouchInner touch) override { return PtInRect(touch.position); }
};

}  // namespace legacy2d
