#pragma once
// Triangle meshes: the built-in primitives (sizes as artists expect: cube 1 m, sphere 1 m across,
// capsule 2 m tall and 1 m across, cylinder 2 m tall, plane 10x10 m facing up, quad 1x1 m facing
// -z) and dynamic meshes rebuilt by code each frame. A mesh has several sub-meshes, one material
// each, with 32-bit indices; later sub-meshes are drawn over earlier ones.
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Resources.h"

namespace engine {

enum class PrimitiveType { Cube, Sphere, Capsule, Cylinder, Plane, Quad };

struct Bounds {
    vec3 center{0};
    vec3 extents{0};
    vec3 min() const { return center - extents; }
    vec3 max() const { return center + extents; }
    vec3 size() const { return extents * 2.f; }
};

// The box around a box taken through a matrix (a local box to world space).
Bounds TransformBounds(const Bounds& b, const mat4& m);

class Mesh : public Asset {
public:
    Mesh() = default;

    // Shared built-in meshes. By name: "Cube", "Sphere", "Capsule", "Cylinder", "Plane", "Quad"
    // (Resources::Load<Mesh>("Cube") gives the same mesh).
    static const std::shared_ptr<Mesh>& Primitive(PrimitiveType type);
    static std::shared_ptr<Mesh> PrimitiveByName(std::string_view name);

    void Clear();  // vertices, attributes and every sub-mesh's indices
    const std::vector<vec3>& vertices() const { return vertices_; }
    const std::vector<vec3>& normals() const { return normals_; }
    const std::vector<vec2>& uv() const { return uv_; }
    const std::vector<Color>& colors() const { return colors_; }
    void SetVertices(std::vector<vec3> v);
    void SetNormals(std::vector<vec3> n);
    void SetUVs(std::vector<vec2> uv);
    void SetColors(std::vector<Color> c);
    int vertexCount() const { return static_cast<int>(vertices_.size()); }

    int subMeshCount() const { return static_cast<int>(subMeshes_.size()); }
    void SetSubMeshCount(int n);
    // Indices into the vertices, three per triangle. Out-of-range indices are refused with a log line.
    void SetTriangles(std::vector<uint32_t> indices, int subMesh = 0);
    const std::vector<uint32_t>& GetTriangles(int subMesh = 0) const;
    void RecalculateNormals();
    void RecalculateBounds();
    const Bounds& bounds() const { return bounds_; }

    // Bumped by every change: the backend re-uploads a changed mesh.
    uint64_t version() const { return version_; }
    mutable unsigned gpuVao = 0, gpuVbo = 0, gpuIbo = 0;
    mutable uint64_t gpuVersion = 0;
    mutable int gpuContext = 0;

    ~Mesh() override;

private:
    void Touch() { ++version_; }
    std::vector<vec3> vertices_;
    std::vector<vec3> normals_;
    std::vector<vec2> uv_;
    std::vector<Color> colors_;
    std::vector<std::vector<uint32_t>> subMeshes_{1};
    Bounds bounds_;
    uint64_t version_ = 1;
};

}  // namespace engine
