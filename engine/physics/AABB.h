#pragma once
// A world-space axis-aligned box: the bounds of a collider. Tests are inclusive (touching boxes
// intersect, a point on a face is contained), which the melee and saw checks rely on.
#include "engine/core/Math.h"

namespace engine {

struct AABB {
    vec3 center{0};
    vec3 extents{0};  // half the size

    AABB() = default;
    AABB(vec3 c, vec3 size) : center(c), extents(size * 0.5f) {}
    static AABB FromMinMax(vec3 lo, vec3 hi) {
        AABB b;
        b.center = (lo + hi) * 0.5f;
        b.extents = (hi - lo) * 0.5f;
        return b;
    }

    vec3 min() const { return center - extents; }
    vec3 max() const { return center + extents; }
    vec3 size() const { return extents * 2.f; }

    bool Contains(vec3 p) const {
        const vec3 lo = min(), hi = max();
        return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y && p.z >= lo.z && p.z <= hi.z;
    }
    bool Intersects(const AABB& o) const {
        const vec3 a0 = min(), a1 = max(), b0 = o.min(), b1 = o.max();
        return a0.x <= b1.x && b0.x <= a1.x && a0.y <= b1.y && b0.y <= a1.y && a0.z <= b1.z && b0.z <= a1.z;
    }
    void Encapsulate(vec3 p) { *this = FromMinMax(glm::min(min(), p), glm::max(max(), p)); }
    void Encapsulate(const AABB& o) {
        *this = FromMinMax(glm::min(min(), o.min()), glm::max(max(), o.max()));
    }
    void Expand(float amount) { extents += vec3(amount * 0.5f); }
};

}  // namespace engine
