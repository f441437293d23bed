#pragma once
// A triangle-mesh collider for level geometry (static or moved by its transform; it does not take
// part in rigid-body simulation). The mesh is either a built-in one by name or explicit lists:
//   "mesh": "Cube" | "Plane" | "Quad" | "Cylinder" | "Sphere" | "Capsule"
//       (sizes as drawn: cube 1 m, plane 10 x 10 m facing up, quad 1 x 1 m facing -z, cylinder 2 m
//        tall and 1 m across, sphere 1 m across, capsule 2 m tall and 1 m across)
//   "vertices": [[x, y, z], ...], "triangles": [i0, i1, i2, ...]  (local space, three per triangle)
// Explicit lists win over a name. Out-of-range indices or a count not divisible by three leave
// the collider empty, with one error line naming the object. The object's scale applies.
#include <string>
#include <vector>

#include "engine/physics/Collider.h"

namespace engine {

class MeshCollider : public Collider {
    ENGINE_COMPONENT(MeshCollider)
public:
    static void Describe(Describer& d);

    const std::string& mesh() const { return mesh_; }
    void SetMesh(std::string builtInName);
    // Replaces the mesh with explicit local-space triangles.
    void SetTriangles(std::vector<vec3> vertices, std::vector<int> triangles);

    // The triangles in use (local space): the explicit lists or the built-in mesh; empty when invalid.
    const std::vector<vec3>& localVertices() const;
    const std::vector<int>& localTriangles() const;

    void AppendWorldTriangles(std::vector<vec3>& vertices, std::vector<int>& indices) const override;

protected:
    AABB ComputeBounds() const override;

private:
    void Resolve() const;
    std::string mesh_;
    std::vector<vec3> vertices_;
    std::vector<int> triangles_;

    mutable bool resolved_ = false;
    mutable std::vector<vec3> useVertices_;
    mutable std::vector<int> useTriangles_;
};

}  // namespace engine
