/*
 * Turns either explicit triangle lists or a built-in mesh name into one checked local-space mesh.
 * The setters only store their input and clear resolved_; the first access to the vertices or
 * triangles runs Resolve, which fills the mutable use lists. Bounds and triangle export both read
 * through those accessors, so they see the same mesh.
 */
#include "engine/physics/MeshCollider.h"

#include "engine/core/Debug.h"
#include "engine/core/FieldTraits.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/detail/ShapeMesh.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(MeshCollider)

void MeshCollider::Describe(Describer& d) {
    Collider::Describe(d);
    d.Field("mesh", &MeshCollider::mesh_);
    d.Field("vertices", &MeshCollider::vertices_);
    d.Field("triangles", &MeshCollider::triangles_);
}

void MeshCollider::SetMesh(std::string builtInName) {
    mesh_ = std::move(builtInName);
    // Explicit lists win over a name in Resolve, so they must be emptied for the new name to
    // count.
    vertices_.clear();
    triangles_.clear();
    resolved_ = false;
    MarkShapeDirty();
}

// mesh_ keeps its value, so passing two empty lists falls back to the named mesh.
void MeshCollider::SetTriangles(std::vector<vec3> vertices, std::vector<int> triangles) {
    vertices_ = std::move(vertices);
    triangles_ = std::move(triangles);
    resolved_ = false;
    MarkShapeDirty();
}

void MeshCollider::Resolve() const {
    if (resolved_) return;
    // Set before the work, so a bad mesh logs its error once and not at every access; a setter
    // clears it to allow another try.
    resolved_ = true;
    useVertices_.clear();
    useTriangles_.clear();
    auto fail = [this](const std::string& why) {
        Debug::LogError(
            Str("MeshCollider on '", gameObject() ? gameObject()->Path() : std::string("?"), "': ", why));
        useVertices_.clear();
        useTriangles_.clear();
    };
    // One non-empty list is enough to choose the explicit path. Triangles without vertices then
    // fail the index check, while vertices without triangles pass and give bounds but no surface.
    if (!vertices_.empty() || !triangles_.empty()) {
        if (triangles_.size() % 3 != 0)
            return fail(Str("triangles has ", triangles_.size(), " indices, not a multiple of three"));
        for (int i : triangles_)
            if (i < 0 || i >= static_cast<int>(vertices_.size()))
                return fail(Str("triangle index ", i, " is outside the ", vertices_.size(), " vertices"));
        useVertices_ = vertices_;
        useTriangles_ = triangles_;
        return;
    }
    // Neither lists nor a name is a valid empty collider, so no error is logged.
    if (mesh_.empty()) return;
    if (!shapemesh::BuiltIn(mesh_, useVertices_, useTriangles_))
        fail(Str("unknown built-in mesh '", mesh_, "'"));
}

const std::vector<vec3>& MeshCollider::localVertices() const {
    Resolve();
    return useVertices_;
}

const std::vector<int>& MeshCollider::localTriangles() const {
    Resolve();
    return useTriangles_;
}

AABB MeshCollider::ComputeBounds() const {
    const auto& v = localVertices();
    const Transform* t = transform();
    if (v.empty()) return AABB(WorldCenter(), vec3(0));
    vec3 lo = v[0], hi = v[0];
    for (const vec3& p : v) {
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    // Corner 0 seeds the box, so the loop starts at 1. The bits of i pick each axis: i = 5 (binary
    // 101) takes hi.x, lo.y, hi.z. All eight corners are needed because a rotation can make any of
    // them the outermost.
    AABB b = AABB::FromMinMax(t->TransformPoint(center() + lo), t->TransformPoint(center() + lo));
    for (int i = 1; i < 8; ++i)
        b.Encapsulate(t->TransformPoint(center() +
                                        vec3(i & 1 ? hi.x : lo.x, i & 2 ? hi.y : lo.y, i & 4 ? hi.z : lo.z)));
    return b;
}

void MeshCollider::AppendWorldTriangles(std::vector<vec3>& vertices, std::vector<int>& indices) const {
    const auto& v = localVertices();
    const auto& idx = localTriangles();
    const Transform* t = transform();
    const vec3 s = t->lossyScale();
    // An odd number of negative scale axes turns triangles inside out, so their last two indices
    // are swapped. Scale (-1, 1, 1) gives -1 and 0, 1, 2 is written as 0, 2, 1; (-1, -1, 1) gives
    // 1 and keeps the order.
    const bool mirrored = s.x * s.y * s.z < 0;
    // Taken before the vertices are appended: with 8 already present, local index 2 becomes 10.
    const int base = static_cast<int>(vertices.size());
    for (const vec3& p : v) vertices.push_back(t->TransformPoint(center() + p));
    for (size_t i = 0; i + 2 < idx.size(); i += 3) {
        indices.push_back(base + idx[i]);
        indices.push_back(base + idx[mirrored ? i + 2 : i + 1]);
        indices.push_back(base + idx[mirrored ? i + 1 : i + 2]);
    }
}

}  // namespace engine
