#pragma once
// A polyline drawn as a camera-facing ribbon with widths and colours from start to end.
// JSON: {"type": "LineRenderer", "positions": [[0,0,0],[0,1,0]], "startWidth": 0.1, "endWidth": 0.1,
//        "startColor": [1,1,1,1], "endColor": [1,1,1,1], "useWorldSpace": true}
#include <vector>

#include "engine/render/Renderer.h"

namespace engine {

class LineRenderer : public Renderer {
    ENGINE_COMPONENT(LineRenderer)
public:
    static void Describe(Describer& d);

    std::vector<vec3> positions;
    float startWidth = 0.1f;
    float endWidth = 0.1f;
    Color startColor = Color::White();
    Color endColor = Color::White();
    bool useWorldSpace = true;
    bool loop = false;

    int positionCount() const { return static_cast<int>(positions.size()); }
    void SetPositionCount(int n);
    void SetPosition(int index, vec3 p);
    vec3 GetPosition(int index) const;
    void SetPositions(std::vector<vec3> p) { positions = std::move(p); }
    void SetWidth(float start, float end) { startWidth = start, endWidth = end; }
    void SetColors(Color start, Color end) { startColor = start, endColor = end; }

    // The points in world space.
    std::vector<vec3> WorldPositions() const;
    // The same into a list the caller keeps (no allocation once it is large enough).
    void GetWorldPositions(std::vector<vec3>& out) const;
    Bounds worldBounds() const override;
};

// World-space line segments drawn after the scene (unlit colour, alpha blended, no culling, no
// depth write) by the main camera in the frame they are added.
struct LineSegment {
    vec3 from{0}, to{0};
    Color color;
};

class WorldLines {
public:
    static void Add(vec3 from, vec3 to, Color color = Color::White());
    static const std::vector<LineSegment>& pending();
    static void Clear();  // the drawing system, at the end of each frame
};

}  // namespace engine
