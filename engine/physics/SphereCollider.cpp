/*
 * Supplies a sphere's bounds and triangles from its centre and scaled radius, and marks the shape
 * dirty when the radius changes.
 */
#include "engine/physics/SphereCollider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/FieldTraits.h"
#include "engine/core/Transform.h"
#include "engine/physics/detail/ShapeMesh.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(SphereCollider)

void SphereCollider::Describe(Describer& d) {
    Collider::Describe(d);
    d.Field("radius", &SphereCollider::radius_);
}

void SphereCollider::SetRadius(float r) {
    if (r == radius_) return;
    radius_ = r;
    MarkShapeDirty();
}

namespace {
float WorldRadius(const Transform* t, float r) {
    const vec3 s = glm::abs(t->lossyScale());
    // A sphere can't stretch, so the largest axis wins: radius 0.5 with scale (1,-3,2) gives 1.5.
    return std::fabs(r) * std::max({s.x, s.y, s.z});
}
}  // namespace

AABB SphereCollider::ComputeBounds() const {
    AABB b;
    b.center = WorldCenter();
    b.extents = vec3(WorldRadius(transform(), radius_));
    return b;
}

void SphereCollider::AppendWorldTriangles(std::vector<vec3>& vertices, std::vector<int>& indices) const {
    const vec3 c = WorldCenter();
    // With both segment ends at one point, the capsule is a sphere.
    shapemesh::AppendCapsule(c, c, WorldRadius(transform(), radius_), vertices, indices);
}

}  // namespace engine
