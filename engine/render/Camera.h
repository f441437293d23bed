#pragma once
// A camera: perspective or orthographic, drawn in depth order (lower first). Conventions are the
// game's: left-handed, the camera looks along its +z with +y up and +x to the right on screen;
// screen points are pixels from the bottom-left corner, z being the distance along the view.
//
// JSON fields: fieldOfView (vertical, degrees), nearClipPlane, farClipPlane, orthographic,
// orthographicSize (half height), aspect (0: from the viewport), depth, cullingMask (-1: all
// layers), clearFlags ("Skybox", "SolidColor", "Depth", "Nothing"), backgroundColor, rect
// ([x, y, w, h] of the viewport in 0..1), layerCullDistances (32 distances, 0 = far plane).
#include <array>
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class Renderer;
struct Bounds;

enum class CameraClearFlags { Skybox = 1, SolidColor = 2, Depth = 3, Nothing = 4 };
ENGINE_ENUM(CameraClearFlags, {"Skybox", CameraClearFlags::Skybox},
            {"SolidColor", CameraClearFlags::SolidColor}, {"Color", CameraClearFlags::SolidColor},
            {"Depth", CameraClearFlags::Depth}, {"Nothing", CameraClearFlags::Nothing})

class Camera : public Component {
    ENGINE_COMPONENT(Camera)
public:
    static void Describe(Describer& d);

    // The first enabled camera tagged "MainCamera" (null when none).
    static Camera* main();
    // Enabled cameras of the loaded scenes in drawing order (depth, then creation).
    static std::vector<Camera*> allCameras();
    // The same into a list the caller keeps (no allocation once it is large enough).
    static void GetAllCameras(std::vector<Camera*>& out);

    float fieldOfView = 60;
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000;
    bool orthographic = false;
    float orthographicSize = 5;
    float depth = 0;
    int cullingMask = -1;
    CameraClearFlags clearFlags = CameraClearFlags::Skybox;
    Color backgroundColor{0.19f, 0.30f, 0.47f, 1};
    vec4 rect{0, 0, 1, 1};
    std::array<float, 32> layerCullDistances{};

    // Aspect ratio: the one set, or the viewport's.
    float aspect() const;
    void SetAspect(float a) { aspect_ = a; }
    void ResetAspect() { aspect_ = 0; }
    // Viewport in pixels.
    Rect pixelRect() const;
    int pixelWidth() const;
    int pixelHeight() const;

    // Whether the camera draws a layer at all, and whether something at a planar distance from it
    // on that layer is within the layer's cull distance.
    bool DrawsLayer(int layer) const {
        return layer >= 0 && layer < 32 && ((static_cast<uint32_t>(cullingMask) >> layer) & 1u);
    }
    float CullDistance(int layer) const;
    bool WithinCullDistance(int layer, float distance) const;
    // Whether this camera draws the renderer: its layer is in the culling mask, and its bounds
    // reach in front of the near plane and within the layer's cull distance (planar distance).
    bool CanSee(const Renderer& renderer) const;
    // The same with the renderer's world bounds already worked out.
    bool CanSee(const Renderer& renderer, const Bounds& worldBounds) const;
    // The same for a renderer on a layer, with the camera's position and forward worked out once by
    // a caller that asks for many renderers.
    bool CanSee(int layer, const Bounds& worldBounds, vec3 eye, vec3 forward) const;

    // OpenGL-style clip matrices (the view matrix maps the camera's +z to -z).
    mat4 worldToCameraMatrix() const;
    mat4 projectionMatrix() const;
    mat4 viewProjectionMatrix() const { return projectionMatrix() * worldToCameraMatrix(); }

    Ray ScreenPointToRay(vec3 screenPoint) const;
    Ray ViewportPointToRay(vec3 viewportPoint) const;
    // z: distance in front of the camera (along its forward).
    vec3 ScreenToWorldPoint(vec3 screenPoint) const;
    vec3 ViewportToWorldPoint(vec3 viewportPoint) const;
    vec3 WorldToScreenPoint(vec3 worldPoint) const;
    vec3 WorldToViewportPoint(vec3 worldPoint) const;
    vec3 ScreenToViewportPoint(vec3 screenPoint) const;
    vec3 ViewportToScreenPoint(vec3 viewportPoint) const;

    void OnEnable() override;
    void OnDisable() override;

private:
    float aspect_ = 0;
};

}  // namespace engine
