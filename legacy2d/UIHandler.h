#pragma once
// The parent of a control and the one receiver of the numbered events controls raise.
namespace legacy2d {

class UIControl;
class UISprite;

class UIContainer {
public:
    virtual ~UIContainer() = default;
    virtual void DrawSprite(UISprite* sprite) = 0;
    virtual void SendEvent(UIControl* control, int command, float wparam, float lparam) = 0;
    virtual void Add(UIControl* control) = 0;
};

class UIHandler {
public:
    virtual ~UIHandler() = default;
    virtual void HandleEvent(UIControl* control, int command, float wparam, float lparam) = 0;
};

}  // namespace legacy2d
