/*
 * Derives the canvas size in units from the window and, for a camera canvas, scales and places the
 * canvas or its camera so that the plane matches the view's height. The scale factor is the base:
 * size, both point conversions and UpdateSize are built on it. The getters compute afresh on each
 * call, but the rectangle and transforms keep their old values until UpdateSize runs again.
 */
#include "engine/ui/Canvas.h"

#include <cmath>

#include "engine/core/FieldTraits.h"
#include "engine/render/Camera.h"
#include "engine/render/Window.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(Canvas)

void Canvas::Describe(Describer& d) {
    Component::Describe(d);
    d.Field("renderMode", &Canvas::renderMode);
    d.Field("worldCamera", &Canvas::worldCamera);
    d.Field("planeDistance", &Canvas::planeDistance);
    d.Field("sortingOrder", &Canvas::sortingOrder);
    d.Field("referenceWidth", &Canvas::referenceWidth);
}

void Canvas::Awake() {
    // Needed before UpdateSize, which returns early when there is no RectTransform.
    if (!GetComponent<RectTransform>()) gameObject()->AddComponent<RectTransform>();
    UpdateSize();
}

void Canvas::OnEnable() {
    UiSystem::AddCanvas(this);
}
void Canvas::OnDisable() {
    UiSystem::RemoveCanvas(this);
}

// At least one pixel, so neither the scale factor nor the canvas height that UpdateSize divides by
// becomes zero.
int Canvas::pixelWidth() const {
    return std::max(1, Screen::width());
}
int Canvas::pixelHeight() const {
    return std::max(1, Screen::height());
}

float Canvas::scaleFactor() const {
    return static_cast<float>(pixelWidth()) / (referenceWidth > 0 ? referenceWidth : 1280.f);
}

vec2 Canvas::size() const {
    const float s = scaleFactor();
    return {static_cast<float>(pixelWidth()) / s, static_cast<float>(pixelHeight()) / s};
}

// With a 1280x720 window and the default reference width, pixel (0, 0) becomes (-640, -360).
vec2 Canvas::ScreenToCanvas(vec2 pixels) const {
    return pixels / scaleFactor() - size() * 0.5f;
}
vec2 Canvas::CanvasToScreen(vec2 local) const {
    return (local + size() * 0.5f) * scaleFactor();
}

// A set worldCamera wins even if its object has no Camera, so callers check for the component
// themselves.
GameObject* Canvas::cameraObject() const {
    if (renderMode != RenderMode::ScreenSpaceCamera) return nullptr;
    if (GameObject* c = worldCamera.get()) return c;
    Transform* child = transform()->Find("UICamera");
    return child ? child->gameObject() : nullptr;
}

void Canvas::UpdateSize() {
    RectTransform* rt = GetComponent<RectTransform>();
    if (!rt) return;
    // A nested canvas is laid out by its parent like any element.
    if (transform()->parent() && transform()->parent()->gameObject()->GetComponentInParent<Canvas>()) return;
    rt->SetAnchorMin({0, 0});
    rt->SetAnchorMax({0, 0});
    rt->SetPivot({0.5f, 0.5f});
    rt->SetSizeDelta(size());

    // Camera canvases sit planeDistance in front of their camera and fill its view, so meshes
    // under the canvas line up with the elements.
    GameObject* camObj = cameraObject();
    Camera* cam = camObj ? camObj->GetComponent<Camera>() : nullptr;
    if (!cam) return;
    const float h = size().y;
    float worldHeight;
    if (cam->orthographic)
        worldHeight = 2 * cam->orthographicSize;
    else
        worldHeight = 2 * planeDistance * std::tan(cam->fieldOfView * 0.5f * Mathf::Deg2Rad);
    // World units per canvas unit: an orthographic size of 5 over 720 units gives 10 / 720, about
    // 0.0139.
    const float s = worldHeight / h;
    Transform* ct = cam->transform();
    Transform* me = transform();
    if (ct->IsChildOf(me)) {
        // The camera hangs below the canvas: keep the canvas and put the camera behind it.
        if (me->localScale() != vec3(s)) me->SetLocalScale(vec3(s));
        if (ct->parent() == me) {
            // The parent's scale s multiplies this offset, so dividing by s keeps the distance at
            // planeDistance; the local scale of 1 / s below cancels the parent's scale in the same
            // way.
            const vec3 lp{0, 0, -planeDistance / s};
            if (ct->localPosition() != lp) ct->SetLocalPosition(lp);
            if (ct->localRotation() != Quat::identity) ct->SetLocalRotation(Quat::identity);
            if (ct->localScale() != vec3(1 / s)) ct->SetLocalScale(vec3(1 / s));
        }
    } else {
        const vec3 p = ct->position() + ct->forward() * planeDistance;
        if (me->position() != p) me->SetPosition(p);
        if (me->rotation() != ct->rotation()) me->SetRotation(ct->rotation());
        if (me->localScale() != vec3(s)) me->SetLocalScale(vec3(s));
    }
}

long long Canvas::drawKey() const {
    // Camera canvases first (in their camera's pass), overlays after; then sorting order.
    const long long overlay = cameraObject() && cameraObject()->GetComponent<Camera>() ? 0 : 1;
    // Adding 2^31 makes the sorting order non-negative and below 2^32, so even the largest order
    // cannot lift a camera canvas past the 2^40 step of an overlay.
    return overlay * (1LL << 40) + (static_cast<long long>(sortingOrder) + (1LL << 31));
}

}  // namespace engine
