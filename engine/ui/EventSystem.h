#pragma once
// Routes the pointer (the mouse, or the first touch) to the UI, one EventSystem per scene: each
// Update it finds the topmost raycast target under the pointer across the canvases in draw order
// and sends pointer down / up / click / enter / exit and begin-drag / drag / end-drag to the
// components that implement the interfaces of PointerEvents.h. Disabling the component blocks all
// screen input (a press in progress is released without a click); the back key is not affected.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/PointerEvents.h"

namespace engine {

class Graphic;

class EventSystem : public Component {
    ENGINE_COMPONENT(EventSystem)
public:
    static void Describe(Describer& d);

    // Pixels the pointer moves before a press becomes a drag.
    int pixelDragThreshold = 10;

    // The enabled event system of the loaded scenes (the latest one enabled), or null.
    static EventSystem* current();

    // The raycast targets under a point in window pixels, topmost first.
    static std::vector<Graphic*> RaycastAll(vec2 pixels);
    // Whether the pointer is over a raycast target.
    bool IsPointerOverGameObject() const;
    const PointerEventData& pointer() const { return data_; }

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Update() override;

private:
    void Process();
    void ReleasePointer(bool allowClick);
    void UpdateHover(GameObject* hit);

    PointerEventData data_;
    bool pressed_ = false;
    bool hadPointer_ = false;
    vec2 lastPosition_{0};
    // Held weakly: a handler may destroy the screen that holds the target.
    Ref<GameObject> press_, drag_, rawPress_, enter_;
    std::vector<Ref<GameObject>> hovered_;  // the hit object and its parents, entered
};

}  // namespace engine
