#pragma once
// The root of a touch screen: keeps the controls in the order added (later ones on top), draws
// them each frame through one UIMesh and one SpriteCamera of its own, offers each touch from the
// top control down and forwards the controls' events to the one UIHandler. The code that owns the
// screen feeds it the frame's touches.
#include <vector>

#include "engine/core/Component.h"
#include "legacy2d/UIControl.h"

namespace legacy2d {

class UIMesh;
class SpriteCamera;

class UIManager : public engine::Component, public UIContainer {
    ENGINE_COMPONENT(UIManager)
public:
    static void Describe(engine::Describer& d);

    int LAYER = 0;
    int DEPTH = 0;
    bool CLEAR = false;

    void Start() override;
    // Draws after every component's Update and routines.
    void LateUpdate() override;

    void DrawSprite(UISprite* sprite) override;
    void SendEvent(UIControl* control, int command, float wparam, float lparam) override;
    // The controls stay owned by the caller.
    void Add(UIControl* control) override;
    void Remove(UIControl* control);
    void RemoveAll();
    void SetUIHandler(UIHandler* handler) { m_UIHandler = handler; }
    void SetParameter(int layer, int depth, bool clear);
    bool HandleInput(UITouchInner touch);
    // The drawing pass: update and queue every control, then rebuild the mesh.
    void DrawControls();

    UIMesh* uiMesh() const { return m_UIMesh; }
    SpriteCamera* spriteCamera() const { return m_SpriteCamera; }
    const std::vector<UIControl*>& controls() const { return m_Controls; }

private:
    UIMesh* m_UIMesh = nullptr;
    SpriteCamera* m_SpriteCamera = nullptr;
    UIHandler* m_UIHandler = nullptr;
    std::vector<UIControl*> m_Controls;
};

}  // namespace legacy2d
