#pragma once
// A UI root: the elements below it are laid out in canvas units and drawn in hierarchy order.
// The canvas is 1280 units wide whatever the window (referenceWidth); its height follows the
// window's aspect, so a 1280x720 window gives 1280x720 units and 2560x1440 the same units at a
// scale factor of 2 pixels per unit.
//
// Screen-space-camera canvases are drawn by their camera (the object in worldCamera, else the child
// named "UICamera"), in that camera's pass, on a plane planeDistance in front of it that fills the
// view: the canvas's Transform is placed there (when the camera is a child of the canvas, the
// camera is placed behind the canvas instead), so meshes under the canvas line up with the
// elements and are drawn by the same camera: a mesh in front of the canvas plane hides the
// elements that come before it in the hierarchy, and the elements after it are drawn over it (a
// screen opened above one that shows a model covers the model). Overlay canvases (and camera canvases without
// a camera) are drawn over everything after the cameras. Canvases draw in sortingOrder.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {

class GameObject;
class RectTransform;

enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera };
ENGINE_ENUM(RenderMode, {"ScreenSpaceOverlay", RenderMode::ScreenSpaceOverlay},
            {"ScreenSpaceCamera", RenderMode::ScreenSpaceCamera})

class Canvas : public Component {
    ENGINE_COMPONENT(Canvas)
public:
    static void Describe(Describer& d);

    RenderMode renderMode = RenderMode::ScreenSpaceCamera;
    Ref<GameObject> worldCamera;  // the camera's object; null: the child "UICamera"
    float planeDistance = 100;
    int sortingOrder = 0;
    float referenceWidth = 1280;

    // Pixels per canvas unit.
    float scaleFactor() const;
    // The canvas size in canvas units.
    vec2 size() const;
    int pixelWidth() const;
    int pixelHeight() const;
    // Window pixels (bottom-left origin) to the canvas's own space (its centre at the origin) and back.
    vec2 ScreenToCanvas(vec2 pixels) const;
    vec2 CanvasToScreen(vec2 local) const;
    // The object whose camera draws this canvas, or null (drawn as an overlay).
    GameObject* cameraObject() const;

    // Keeps the root rectangle the canvas size (the UI system calls this before layout and events).
    void UpdateSize();

    // Draw order among canvases: lower first.
    long long drawKey() const;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
