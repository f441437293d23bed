/*
 * Drives an orthographic camera that shows one render layer. Initialize adds the camera component
 * and must run first, since the setters use it unchecked. SetViewport then fits the camera to a
 * range and remembers that range, which ScreenToWorld uses to map points back.
 */
#include "legacy2d/SpriteCamera.h"

#include "engine/core/FieldTraits.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Window.h"

namespace legacy2d {

ENGINE_REGISTER_COMPONENT(SpriteCamera)

void SpriteCamera::Describe(engine::Describer& d) {
    engine::Component::Describe(d);
}

void SpriteCamera::Initialize(int layer) {
    transform()->SetLocalPosition(engine::vec3(0));
    transform()->SetLocalRotation(engine::quat(1, 0, 0, 0));  // looks along +z, up +y
    transform()->SetLocalScale(engine::vec3(1));
    m_Layer = layer;
    m_Camera = gameObject()->AddComponent<engine::Camera>();
    m_Camera->clearFlags = engine::CameraClearFlags::Nothing;
    m_Camera->backgroundColor = {0, 0, 0, 1};
    // Planes on both sides of the camera keep geometry at its own depth, z = 0, in view.
    m_Camera->nearClipPlane = -1;
    m_Camera->farClipPlane = 1;
    m_Camera->orthographic = true;
    m_Camera->SetAspect(1);
    m_Camera->orthographicSize = 1;
    m_Camera->depth = 0;
    // Folds the layer into 0..31 before shifting, as % keeps the sign in C++: 33 gives bit 1 and
    // -1 gives bit 31.
    m_Camera->cullingMask = int(1u << unsigned(((layer % 32) + 32) % 32));
}

void SpriteCamera::SetClear(bool clear) {
    m_Camera->clearFlags = clear ? engine::CameraClearFlags::SolidColor : engine::CameraClearFlags::Nothing;
}

void SpriteCamera::SetDepth(float depth) {
    m_Camera->depth = depth;
}

void SpriteCamera::SetViewport(const engine::Rect& range) {
    // Half a pixel right and down of the range's centre, so pixel centres land on whole units.
    transform()->SetLocalPosition(
        {(range.xMin() + range.xMax() + 1) / 2, (range.yMin() + range.yMax() - 1) / 2, 0});
    m_Camera->SetAspect(range.width / range.height);
    // The orthographic size is half the visible height, so a range 640 high needs 320.
    m_Camera->orthographicSize = range.height / 2;
    m_Range = range;
}

engine::vec2 SpriteCamera::ScreenToWorld(engine::vec2 point) const {
    const float w = float(engine::Screen::width()), h = float(engine::Screen::height());
    // Scales linearly from window to range: with range {-480, -320, 960, 640} in a 960 by 640
    // window, (480, 320) maps to (0, 0).
    return {m_Range.x + m_Range.width * point.x / w, m_Range.y + m_Range.height * point.y / h};
}

}  // namespace legacy2d
