/*
 * Derives a box's world bounds and triangles from its size, centre and current transform; a setter
 * call that changes nothing does not mark the shape dirty.
 */
#include "engine/physics/BoxCollider.h"

#include "engine/core/FieldTraits.h"
#include "engine/core/Transform.h"
#include "engine/physics/detail/ShapeMesh.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(BoxCollider)

void BoxCollider::Describe(Describer& d) {
    Collider::Describe(d);
    d.Field("size", &BoxCollider::size_);
}

void BoxCollider::SetSize(vec3 s) {
    if (s == size_) return;
    size_ = s;
    MarkShapeDirty();
}

AABB BoxCollider::ComputeBounds() const {
    const Transform* t = transform();
    const mat3 r = glm::mat3_cast(t->rotation());
    const vec3 half = glm::abs(size_ * t->lossyScale()) * 0.5f;
    vec3 ext(0);
    // Adds the absolute reach of each rotated axis: a cube of size 2 turned 45 degrees about y
    // reaches 0.707 + 0.707, about 1.414, along x and z.
    for (int axis = 0; axis < 3; ++axis) ext += glm::abs(r[axis]) * half[axis];
    AABB b;
    b.center = WorldCenter();
    b.extents = ext;
    return b;
}

void BoxCollider::AppendWorldTriangles(std::vector<vec3>& vertices, std::vector<int>& indices) const {
    std::vector<vec3> v;
    std::vector<int> idx;
    shapemesh::BuiltIn("Cube", v, idx);
    const Transform* t = transform();
    const int base = static_cast<int>(vertices.size());
    for (const vec3& p : v) vertices.push_back(t->TransformPoint(center() + p * size_));
    const size_t first = indices.size();
    // The cube's indices count from zero, so base moves them past vertices already in the list.
    for (int i : idx) indices.push_back(base + i);
    shapemesh::WindOutward(vertices, indices, first, WorldCenter());
}

}  // namespace engine
