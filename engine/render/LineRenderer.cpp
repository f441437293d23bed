/*
 * Holds a polyline's points and turns them into world positions and culling bounds, passing them
 * through the transform unless they are already in world space. It also keeps a separate shared
 * list of world line segments, which grows with each Add until Clear empties it.
 */
#include "engine/render/LineRenderer.h"

#include "engine/core/FieldTraits.h"
#include "engine/core/Transform.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(LineRenderer)

void LineRenderer::Describe(Describer& d) {
    Renderer::Describe(d);
    d.Field("positions", &LineRenderer::positions);
    d.Field("startWidth", &LineRenderer::startWidth);
    d.Field("endWidth", &LineRenderer::endWidth);
    d.Field("startColor", &LineRenderer::startColor);
    d.Field("endColor", &LineRenderer::endColor);
    d.Field("useWorldSpace", &LineRenderer::useWorldSpace);
    d.Field("loop", &LineRenderer::loop);
}

void LineRenderer::SetPositionCount(int n) {
    // A negative count empties the line; growing adds points at the origin and shrinking drops the
    // tail.
    positions.resize(static_cast<size_t>(n < 0 ? 0 : n), vec3(0));
}

void LineRenderer::SetPosition(int index, vec3 p) {
    if (index >= 0 && index < positionCount()) positions[static_cast<size_t>(index)] = p;
}

vec3 LineRenderer::GetPosition(int index) const {
    return index >= 0 && index < positionCount() ? positions[static_cast<size_t>(index)] : vec3(0);
}

std::vector<vec3> LineRenderer::WorldPositions() const {
    std::vector<vec3> out;
    GetWorldPositions(out);
    return out;
}

void LineRenderer::GetWorldPositions(std::vector<vec3>& out) const {
    out.clear();
    if (useWorldSpace) {
        out.insert(out.end(), positions.begin(), positions.end());
        return;
    }
    out.reserve(positions.size());
    for (const vec3& p : positions) out.push_back(transform()->TransformPoint(p));
}

Bounds LineRenderer::worldBounds() const {
    // The walk below starts from the first point, so an empty line must leave here.
    if (positions.empty()) return Renderer::worldBounds();
    // Walked in place: culling asks for this every frame.
    const auto world = [&](const vec3& p) { return useWorldSpace ? p : transform()->TransformPoint(p); };
    vec3 lo = world(positions[0]), hi = lo;
    for (const vec3& q : positions) {
        const vec3 p = world(q);
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    // The ribbon reaches half its width to either side and turns with the camera, so every axis is
    // padded by the wider end: widths 0.1 and 0.4 add 0.2. A closing segment stays within the box
    // of its two ends.
    const float w = std::max(startWidth, endWidth) * 0.5f;
    return {(lo + hi) * 0.5f, (hi - lo) * 0.5f + vec3(w)};
}

namespace {
std::vector<LineSegment>& Lines() {
    static std::vector<LineSegment> l;
    return l;
}
}  // namespace

void WorldLines::Add(vec3 from, vec3 to, Color color) {
    Lines().push_back({from, to, color});
}
const std::vector<LineSegment>& WorldLines::pending() {
    return Lines();
}
void WorldLines::Clear() {
    Lines().clear();
}

}  // namespace engine
