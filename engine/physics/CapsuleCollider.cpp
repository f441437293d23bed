/*
 * Reduces a capsule to a world-space segment and radius in WorldSegment, from which both the
 * bounds and the triangles are made, so the two agree on scale and direction.
 */
#include "engine/physics/CapsuleCollider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Debug.h"
#include "engine/core/FieldTraits.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/detail/ShapeMesh.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(CapsuleCollider)

void CapsuleCollider::Describe(Describer& d) {
    Collider::Describe(d);
    d.Field("radius", &CapsuleCollider::radius_);
    d.Field("height", &CapsuleCollider::height_);
    d.Field("direction", &CapsuleCollider::direction_);
}

void CapsuleCollider::SetRadius(float r) {
    if (r == radius_) return;
    radius_ = r;
    MarkShapeDirty();
}

void CapsuleCollider::SetHeight(float h) {
    if (h == height_) return;
    height_ = h;
    MarkShapeDirty();
}

void CapsuleCollider::SetDirection(int axis) {
    if (axis < 0 || axis > 2) {
        Debug::LogError(Str("CapsuleCollider on '", gameObject() ? gameObject()->Path() : std::string("?"),
                            "': direction ", axis, " is not 0, 1 or 2"));
        return;
    }
    if (axis == direction_) return;
    direction_ = axis;
    MarkShapeDirty();
}

void CapsuleCollider::OnEnable() {
    // Describe binds direction_ itself, so a value set that way bypasses SetDirection's check; it
    // is repaired here before the base class enables the collider.
    if (direction_ < 0 || direction_ > 2) {
        Debug::LogError(Str("CapsuleCollider on '", gameObject()->Path(), "': direction ", direction_,
                            " is not 0, 1 or 2; using 1 (y)"));
        direction_ = 1;
    }
    Collider::OnEnable();
}

void CapsuleCollider::WorldSegment(vec3& a, vec3& b, float& radius) const {
    const Transform* t = transform();
    const vec3 s = glm::abs(t->lossyScale());
    // Covers calls made before OnEnable has repaired the direction; an invalid index would read
    // outside the scale vector.
    const int ax = (direction_ >= 0 && direction_ <= 2) ? direction_ : 1;
    radius = std::fabs(radius_) * std::max(s[(ax + 1) % 3], s[(ax + 2) % 3]);
    // Radius 0.5, height 2 and scale (1, 2, 3) along y give a radius of 1.5 and a half segment of
    // 2 - 1.5 = 0.5. A capsule too short for its caps gets 0, so both ends meet at the centre.
    const float half = std::max(0.f, std::fabs(height_) * s[ax] * 0.5f - radius);
    vec3 axis(0);
    axis[ax] = 1;
    const vec3 dir = t->rotation() * axis;
    const vec3 c = WorldCenter();
    a = c - dir * half;
    b = c + dir * half;
}

AABB CapsuleCollider::ComputeBounds() const {
    vec3 a, b;
    float r;
    WorldSegment(a, b, r);
    return AABB::FromMinMax(glm::min(a, b) - vec3(r), glm::max(a, b) + vec3(r));
}

void CapsuleCollider::AppendWorldTriangles(std::vector<vec3>& vertices, std::vector<int>& indices) const {
    vec3 a, b;
    float r;
    WorldSegment(a, b, r);
    shapemesh::AppendCapsule(a, b, r, vertices, indices);
}

}  // namespace engine
