/*
 * Implements a camera component whose answers are worked out on each call from its public fields,
 * its transform and the window size, so nothing has to be refreshed after a change. Enabling and
 * disabling add it to and take it from the shared render registry, which the camera lookups read.
 * Screen conversions pass through viewport space (0..1 across this camera's rect), and viewport
 * conversions pass through the view's half extents and the transform's position and rotation.
 * Culling uses planar depth only.
 */
#include "engine/render/Camera.h"

#include <algorithm>
#include <cmath>

#include "engine/core/FieldTraits.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Renderer.h"
#include "engine/render/Window.h"
#include "engine/render/detail/RenderRegistry.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(Camera)

void Camera::Describe(Describer& d) {
    Component::Describe(d);
    d.Field("fieldOfView", &Camera::fieldOfView);
    d.Field("nearClipPlane", &Camera::nearClipPlane);
    d.Field("farClipPlane", &Camera::farClipPlane);
    d.Field("orthographic", &Camera::orthographic);
    d.Field("orthographicSize", &Camera::orthographicSize);
    d.Field("aspect", &Camera::aspect_);
    d.Field("depth", &Camera::depth);
    d.Field("cullingMask", &Camera::cullingMask);
    d.Field("clearFlags", &Camera::clearFlags);
    d.Field("backgroundColor", &Camera::backgroundColor);
    d.Field("rect", &Camera::rect);
    d.Field("layerCullDistances", &Camera::layerCullDistances);
}

// The first match in registry order wins; depth plays no part here.
Camera* Camera::main() {
    for (Camera* c : detail::Registry().cameras)
        if (c->enabled() && c->gameObject()->CompareTag("MainCamera")) return c;
    return nullptr;
}

std::vector<Camera*> Camera::allCameras() {
    std::vector<Camera*> out;
    GetAllCameras(out);
    return out;
}

void Camera::GetAllCameras(std::vector<Camera*>& out) {
    out.clear();
    for (Camera* c : detail::Registry().cameras)
        if (c->isActiveAndEnabled()) out.push_back(c);
    // Insertion keeps creation order among equal depths without the buffer a stable sort takes.
    for (size_t i = 1; i < out.size(); ++i)
        for (size_t j = i; j > 0 && out[j]->depth < out[j - 1]->depth; --j) std::swap(out[j], out[j - 1]);
}

void Camera::OnEnable() {
    detail::AddOnce(detail::Registry().cameras, this);
}
void Camera::OnDisable() {
    detail::RemoveFrom(detail::Registry().cameras, this);
}

Rect Camera::pixelRect() const {
    const float w = static_cast<float>(Window::width()), h = static_cast<float>(Window::height());
    const float x0 = std::clamp(rect.x, 0.f, 1.f), y0 = std::clamp(rect.y, 0.f, 1.f);
    // The far edges are clamped, not the size, so a rect hanging off the screen loses the part
    // outside. With x -0.25 and width 0.5 on an 800 pixel window, the edges are 0 and 0.25, giving
    // 200 pixels.
    const float x1 = std::clamp(rect.x + rect.z, 0.f, 1.f), y1 = std::clamp(rect.y + rect.w, 0.f, 1.f);
    return {x0 * w, y0 * h, (x1 - x0) * w, (y1 - y0) * h};
}

int Camera::pixelWidth() const {
    return static_cast<int>(std::lround(pixelRect().width));
}
int Camera::pixelHeight() const {
    return static_cast<int>(std::lround(pixelRect().height));
}

float Camera::aspect() const {
    if (aspect_ > 0) return aspect_;
    const Rect r = pixelRect();
    // A viewport without height gives 1 instead of dividing by zero.
    return r.height > 0 ? r.width / r.height : 1.f;
}

float Camera::CullDistance(int layer) const {
    // The table has 32 entries, so other layers must not reach the index below.
    if (layer < 0 || layer >= 32) return farClipPlane;
    const float d = layerCullDistances[static_cast<size_t>(layer)];
    // A layer can only shorten the view: 1500 with a far plane of 1000 still gives 1000.
    return d > 0 ? std::min(d, farClipPlane) : farClipPlane;
}

bool Camera::WithinCullDistance(int layer, float distance) const {
    return distance <= CullDistance(layer);
}

bool Camera::CanSee(const Renderer& renderer) const {
    // Tested before the bounds are asked for, so masked layers don't pay for them.
    if (!DrawsLayer(renderer.gameObject()->layer())) return false;
    return CanSee(renderer, renderer.worldBounds());
}

bool Camera::CanSee(const Renderer& renderer, const Bounds& b) const {
    return CanSee(renderer.gameObject()->layer(), b, transform()->position(), transform()->forward());
}

bool Camera::CanSee(int layer, const Bounds& b, vec3 eye, vec3 forward) const {
    if (!DrawsLayer(layer)) return false;
    // The box is treated as a sphere around its centre, and only depth is tested, so objects off
    // to the side still pass. forward must have unit length. With extents (1,1,1) the radius is
    // about 1.73: a centre 1 behind the eye reaches 0.73 in front and passes a near plane of 0.3.
    const float radius = glm::length(b.extents);
    const float depthAlong = glm::dot(b.center - eye, forward);
    if (depthAlong + radius < nearClipPlane) return false;
    return WithinCullDistance(layer, depthAlong - radius);
}

mat4 Camera::worldToCameraMatrix() const {
    const Transform* t = transform();
    // Built without the transform's scale, so a scaled object doesn't distort the view.
    const mat4 world = glm::translate(mat4(1), t->position()) * glm::mat4_cast(t->rotation());
    // The flip comes after the inverse: a point 5 ahead is at z 5 in camera space and ends at -5,
    // as the projection expects.
    return glm::scale(mat4(1), vec3(1, 1, -1)) * glm::inverse(world);
}

mat4 Camera::projectionMatrix() const {
    const float a = aspect();
    if (orthographic)
        return glm::ortho(-orthographicSize * a, orthographicSize * a, -orthographicSize, orthographicSize,
                          nearClipPlane, farClipPlane);
    return glm::perspective(glm::radians(fieldOfView), a, nearClipPlane, farClipPlane);
}

namespace {
// Half extents of the view at distance 1 (perspective) or in units (orthographic).
vec2 HalfExtents(const Camera& c) {
    const float a = c.aspect();
    if (c.orthographic) return {c.orthographicSize * a, c.orthographicSize};
    // At 90 degrees and aspect 2 this is tan 45 = 1, giving (2, 1); callers multiply by the depth.
    const float t = std::tan(glm::radians(c.fieldOfView) * 0.5f);
    return {t * a, t};
}
}  // namespace

vec3 Camera::ScreenToViewportPoint(vec3 p) const {
    const Rect r = pixelRect();
    return {r.width > 0 ? (p.x - r.x) / r.width : 0.f, r.height > 0 ? (p.y - r.y) / r.height : 0.f, p.z};
}

vec3 Camera::ViewportToScreenPoint(vec3 v) const {
    const Rect r = pixelRect();
    return {r.x + v.x * r.width, r.y + v.y * r.height, v.z};
}

vec3 Camera::ViewportToWorldPoint(vec3 v) const {
    const vec2 h = HalfExtents(*this);
    // Maps 0..1 to -1..1. With a 90 degree view and aspect 1, (1, 0.5, 10) becomes local (10, 0,
    // 10).
    const float nx = v.x * 2 - 1, ny = v.y * 2 - 1;
    vec3 local;
    if (orthographic)
        local = {nx * h.x, ny * h.y, v.z};
    else
        local = {nx * h.x * v.z, ny * h.y * v.z, v.z};
    return transform()->position() + transform()->rotation() * local;
}

vec3 Camera::WorldToViewportPoint(vec3 p) const {
    const vec3 local = glm::inverse(transform()->rotation()) * (p - transform()->position());
    const vec2 h = HalfExtents(*this);
    float nx, ny;
    if (orthographic) {
        nx = local.x / h.x;
        ny = local.y / h.y;
    } else {
        // A point in the camera's plane has no projection; keep it finite and on its side.
        const float z = std::abs(local.z) < 1e-6f ? (local.z < 0 ? -1e-6f : 1e-6f) : local.z;
        // Behind the camera z is negative, which mirrors x and y; callers must check the returned
        // z, which is the real depth and not the nudged one.
        nx = local.x / (z * h.x);
        ny = local.y / (z * h.y);
    }
    return {nx * 0.5f + 0.5f, ny * 0.5f + 0.5f, local.z};
}

vec3 Camera::ScreenToWorldPoint(vec3 p) const {
    return ViewportToWorldPoint(ScreenToViewportPoint(p));
}
vec3 Camera::WorldToScreenPoint(vec3 p) const {
    return ViewportToScreenPoint(WorldToViewportPoint(p));
}

Ray Camera::ViewportPointToRay(vec3 v) const {
    const vec3 origin = ViewportToWorldPoint({v.x, v.y, nearClipPlane});
    if (orthographic) return Ray(origin, transform()->forward());
    // A second point one unit deeper gives the direction through the eye. The z passed in is
    // ignored.
    const vec3 far = ViewportToWorldPoint({v.x, v.y, nearClipPlane + 1});
    return Ray(origin, far - origin);
}

Ray Camera::ScreenPointToRay(vec3 p) const {
    return ViewportPointToRay(ScreenToViewportPoint(p));
}

}  // namespace engine
