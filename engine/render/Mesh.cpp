/*
 * Builds the built-in shapes and keeps the data of triangle meshes: vertices, attributes, an index
 * list per sub-mesh and the bounding box. Shape code fills a Builder with points and clockwise
 * triangles, and Make passes them to a new Mesh through the same setters that dynamic meshes use.
 * Vertices go in before triangles, because indices are checked against the vertices present. The
 * setters, Clear and RecalculateNormals raise the version, which tells the backend that its
 * uploaded copy is old. A dying mesh leaves its GPU names in the shared trash.
 */
#include "engine/render/Mesh.h"

#include <cmath>
#include <string>

#include "engine/core/Debug.h"
#include "engine/render/detail/GpuTrash.h"

namespace engine {

Bounds TransformBounds(const Bounds& b, const mat4& m) {
    // The box's centre through the matrix; each world half extent adds up the local ones through
    // the matrix's absolute values (the same box as the eight corners' without taking them).
    const mat3 r(m);
    const vec3 center = r * b.center + vec3(m[3]);
    // Absolute values keep turned axes from cancelling out: a cube with half extents 0.5 turned 45
    // degrees about y gets 0.707 * 0.5 + 0.707 * 0.5 = 0.707 in x and z, and 0.5 in y.
    const vec3 extents =
        glm::abs(r[0]) * b.extents.x + glm::abs(r[1]) * b.extents.y + glm::abs(r[2]) * b.extents.z;
    return {center, extents};
}

namespace {
constexpr float kPi = 3.14159265358979f;

// Gathers a mesh's parallel arrays: v, n and uv grow together in Add, so one index serves all
// three. Make moves them out, so a Builder makes one mesh.
struct Builder {
    std::vector<vec3> v, n;
    std::vector<vec2> uv;
    std::vector<uint32_t> idx;
    uint32_t Add(vec3 p, vec3 nn, vec2 t) {
        v.push_back(p);
        n.push_back(nn);
        uv.push_back(t);
        return static_cast<uint32_t>(v.size() - 1);
    }
    // Front faces are listed clockwise as seen from in front (the backend culls to match).
    void Tri(uint32_t a, uint32_t b, uint32_t c) { idx.insert(idx.end(), {a, b, c}); }
    // right and up are half the face's edges, with right as seen from in front; flipping one of
    // them would reverse the winding and get the face culled. The normal is stored as given.
    void QuadFace(vec3 center, vec3 right, vec3 up, vec3 normal) {
        const uint32_t a = Add(center - right - up, normal, {0, 0});
        const uint32_t b = Add(center - right + up, normal, {0, 1});
        const uint32_t c = Add(center + right + up, normal, {1, 1});
        const uint32_t d = Add(center + right - up, normal, {1, 0});
        Tri(a, b, c);
        Tri(a, c, d);
    }
    std::shared_ptr<Mesh> Make(const char* name) {
        auto m = std::make_shared<Mesh>();
        m->name = name;
        // SetTriangles refuses indices beyond the current vertices, so these have to be set first.
        m->SetVertices(std::move(v));
        m->SetNormals(std::move(n));
        m->SetUVs(std::move(uv));
        m->SetTriangles(std::move(idx));
        return m;
    }
};

std::shared_ptr<Mesh> MakeCube() {
    Builder b;
    // Half edges, for a cube from -0.5 to 0.5. Faces share no vertices (24 in all), so each keeps
    // its own flat normal.
    const vec3 X{0.5f, 0, 0}, Y{0, 0.5f, 0}, Z{0, 0, 0.5f};
    // Each face: right and up as seen from outside looking at it.
    b.QuadFace(Z, -X, Y, {0, 0, 1});
    b.QuadFace(-Z, X, Y, {0, 0, -1});
    b.QuadFace(X, Z, Y, {1, 0, 0});
    b.QuadFace(-X, -Z, Y, {-1, 0, 0});
    b.QuadFace(Y, X, Z, {0, 1, 0});
    b.QuadFace(-Y, X, -Z, {0, -1, 0});
    return b.Make("Cube");
}

// A surface of revolution around y: profile points (radius, height) from bottom to top.
void Revolve(Builder& b, const std::vector<vec2>& profile, const std::vector<vec3>& normals, int segments) {
    const uint32_t base = static_cast<uint32_t>(b.v.size());
    const int rows = static_cast<int>(profile.size());
    for (int r = 0; r < rows; ++r) {
        // One column more than segments: the last lies on the first but has u = 1, so the texture
        // doesn't run backwards across the seam. 24 segments make 25 vertices a row.
        for (int s = 0; s <= segments; ++s) {
            const float a = 2 * kPi * static_cast<float>(s) / static_cast<float>(segments);
            const float ca = std::cos(a), sa = std::sin(a);
            const vec3 p{profile[r].x * ca, profile[r].y, profile[r].x * sa};
            const vec3 nn{normals[r].x * ca, normals[r].y, normals[r].x * sa};
            // A zero normal stays as it is, since normalizing it would divide by zero. v divides
            // by rows - 1, so a profile needs at least two points.
            b.Add(p, glm::length(nn) > 0 ? glm::normalize(nn) : nn,
                  {static_cast<float>(s) / static_cast<float>(segments),
                   static_cast<float>(r) / static_cast<float>(rows - 1)});
        }
    }
    const uint32_t stride = static_cast<uint32_t>(segments + 1);
    for (int r = 0; r + 1 < rows; ++r)
        for (int s = 0; s < segments; ++s) {
            const uint32_t a = base + static_cast<uint32_t>(r) * stride + static_cast<uint32_t>(s);
            const uint32_t c = a + stride;
            // c lies one row above a; this order faces outward only because the profile runs from
            // bottom to top.
            b.Tri(a, c, c + 1);
            b.Tri(a, c + 1, a + 1);
        }
}

// Closes an end with a fan around a centre vertex. The rim gets its own vertices, because the
// side's normals point outward and would shade the edge round.
void Cap(Builder& b, float y, float radius, bool top, int segments) {
    const vec3 n{0, top ? 1.f : -1.f, 0};
    const uint32_t center = b.Add({0, y, 0}, n, {0.5f, 0.5f});
    const uint32_t first = static_cast<uint32_t>(b.v.size());
    for (int s = 0; s <= segments; ++s) {
        const float a = 2 * kPi * static_cast<float>(s) / static_cast<float>(segments);
        b.Add({radius * std::cos(a), y, radius * std::sin(a)}, n,
              {0.5f + 0.5f * std::cos(a), 0.5f + 0.5f * std::sin(a)});
    }
    for (int s = 0; s < segments; ++s) {
        const uint32_t i = first + static_cast<uint32_t>(s);
        // Growing angles run from +x to +z, counter-clockwise seen from above, so the top lists
        // its rim backwards to face up.
        if (top)
            b.Tri(center, i + 1, i);
        else
            b.Tri(center, i, i + 1);
    }
}

std::shared_ptr<Mesh> MakeSphere(float radius, float halfCylinder, const char* name) {
    // Latitude rings; a capsule is a sphere split at the equator with a cylinder between.
    Builder b;
    std::vector<vec2> profile;
    std::vector<vec3> normals;
    const int rings = 12;
    for (int r = 0; r <= rings; ++r) {
        // r = 0, 6 and 12 give -90, 0 and 90 degrees; an even ring count puts a row right on the
        // equator, where the capsule is split. With radius and halfCylinder 0.5 the poles land at
        // y = -1 and 1.
        const float phi = -kPi / 2 + kPi * static_cast<float>(r) / rings;
        const float y =
            radius * std::sin(phi) + (r < rings / 2 ? -halfCylinder : (r > rings / 2 ? halfCylinder : 0));
        profile.push_back({radius * std::cos(phi), y});
        normals.push_back({std::cos(phi), std::sin(phi), 0});
        // Both rows have the same outward normal, so the straight side runs into the domes without
        // a visible edge.
        if (halfCylinder > 0 && r == rings / 2) {
            // The equator twice: bottom and top of the straight part.
            profile.back().y = -halfCylinder;
            profile.push_back({radius, halfCylinder});
            normals.push_back({1, 0, 0});
        }
    }
    Revolve(b, profile, normals, 24);
    return b.Make(name);
}

std::shared_ptr<Mesh> MakeCylinder() {
    Builder b;
    Revolve(b, {{0.5f, -1}, {0.5f, 1}}, {{1, 0, 0}, {1, 0, 0}}, 24);
    Cap(b, 1, 0.5f, true, 24);
    Cap(b, -1, 0.5f, false, 24);
    return b.Make("Cylinder");
}

std::shared_ptr<Mesh> MakePlane() {
    // 10x10 m facing up, in a 10x10 grid as artists expect.
    Builder b;
    const int n = 10;
    for (int z = 0; z <= n; ++z)
        for (int x = 0; x <= n; ++x)
            b.Add({static_cast<float>(x) - 5.f, 0, static_cast<float>(z) - 5.f}, {0, 1, 0},
                  {static_cast<float>(x) / n, static_cast<float>(z) / n});
    for (int z = 0; z < n; ++z)
        for (int x = 0; x < n; ++x) {
            // Rows hold 11 vertices: cell x = 3, z = 2 starts at 2 * 11 + 3 = 25, and c = 36 is
            // the next one along z.
            const uint32_t a = static_cast<uint32_t>(z * (n + 1) + x);
            const uint32_t c = a + n + 1;
            b.Tri(a, c, c + 1);
            b.Tri(a, c + 1, a + 1);
        }
    return b.Make("Plane");
}

std::shared_ptr<Mesh> MakeQuad() {
    // 1x1 m in the xy plane, its front facing -z (towards a camera looking along +z).
    Builder b;
    b.QuadFace({0, 0, 0}, {0.5f, 0, 0}, {0, 0.5f, 0}, {0, 0, -1});
    return b.Make("Quad");
}
}  // namespace

// The first call builds all six shapes; later calls return the same objects, so a change to one
// shows wherever that shape is used.
const std::shared_ptr<Mesh>& Mesh::Primitive(PrimitiveType type) {
    static const std::shared_ptr<Mesh> cube = MakeCube();
    static const std::shared_ptr<Mesh> sphere = MakeSphere(0.5f, 0, "Sphere");
    static const std::shared_ptr<Mesh> capsule = MakeSphere(0.5f, 0.5f, "Capsule");
    static const std::shared_ptr<Mesh> cylinder = MakeCylinder();
    static const std::shared_ptr<Mesh> plane = MakePlane();
    static const std::shared_ptr<Mesh> quad = MakeQuad();
    switch (type) {
        case PrimitiveType::Cube:
            return cube;
        case PrimitiveType::Sphere:
            return sphere;
        case PrimitiveType::Capsule:
            return capsule;
        case PrimitiveType::Cylinder:
            return cylinder;
        case PrimitiveType::Plane:
            return plane;
        case PrimitiveType::Quad:
            return quad;
    }
    return cube;
}

// Matches the exact spelling, case included; an unknown name gives null, not the cube that
// Primitive falls back to.
std::shared_ptr<Mesh> Mesh::PrimitiveByName(std::string_view name) {
    static const std::pair<const char*, PrimitiveType> names[] = {
        {"Cube", PrimitiveType::Cube},       {"Sphere", PrimitiveType::Sphere},
        {"Capsule", PrimitiveType::Capsule}, {"Cylinder", PrimitiveType::Cylinder},
        {"Plane", PrimitiveType::Plane},     {"Quad", PrimitiveType::Quad}};
    for (const auto& [n, t] : names)
        if (name == n) return Primitive(t);
    return nullptr;
}

Mesh::~Mesh() {
    // GPU names mean something only in the context that made them. With context 0 (the default) or
    // one no longer current nothing is queued, as the numbers could belong to other objects by
    // now.
    if (gpuContext != 0 && gpuContext == detail::CurrentGpuContext()) {
        auto& t = detail::Trash();
        if (gpuVao) t.vertexArrays.push_back(gpuVao);
        if (gpuVbo) t.buffers.push_back(gpuVbo);
        if (gpuIbo) t.buffers.push_back(gpuIbo);
    }
}

// Keeps the number of sub-meshes and empties each list, so a rebuilt mesh can fill the same slots.
void Mesh::Clear() {
    vertices_.clear();
    normals_.clear();
    uv_.clear();
    colors_.clear();
    for (auto& s : subMeshes_) s.clear();
    bounds_ = {};
    Touch();
}

void Mesh::SetVertices(std::vector<vec3> v) {
    vertices_ = std::move(v);
    RecalculateBounds();
    Touch();
}
void Mesh::SetNormals(std::vector<vec3> n) {
    normals_ = std::move(n);
    Touch();
}
void Mesh::SetUVs(std::vector<vec2> uv) {
    uv_ = std::move(uv);
    Touch();
}
void Mesh::SetColors(std::vector<Color> c) {
    colors_ = std::move(c);
    Touch();
}

// At least one sub-mesh remains: 0 gives 1. Growing adds empty lists, shrinking drops the last
// ones with their indices.
void Mesh::SetSubMeshCount(int n) {
    subMeshes_.resize(static_cast<size_t>(std::max(n, 1)));
    Touch();
}

// The checks come before the assignment, so a refused list leaves the old indices and version in
// place. An empty list passes and empties the sub-mesh.
void Mesh::SetTriangles(std::vector<uint32_t> indices, int subMesh) {
    if (subMesh < 0 || subMesh >= subMeshCount()) {
        Debug::LogError(
            Str("Mesh \"", name, "\": sub-mesh ", subMesh, " out of range (", subMeshCount(), ")"));
        return;
    }
    if (indices.size() % 3 != 0) {
        Debug::LogError(
            Str("Mesh \"", name, "\": ", indices.size(), " indices is not a whole number of triangles"));
        return;
    }
    for (uint32_t i : indices)
        if (i >= vertices_.size()) {
            Debug::LogError(
                Str("Mesh \"", name, "\": index ", i, " beyond the ", vertices_.size(), " vertices"));
            return;
        }
    subMeshes_[static_cast<size_t>(subMesh)] = std::move(indices);
    Touch();
}

const std::vector<uint32_t>& Mesh::GetTriangles(int subMesh) const {
    // Static, so the reference returned for a bad sub-mesh stays valid.
    static const std::vector<uint32_t> none;
    if (subMesh < 0 || subMesh >= subMeshCount()) return none;
    return subMeshes_[static_cast<size_t>(subMesh)];
}

void Mesh::RecalculateNormals() {
    std::vector<vec3> n(vertices_.size(), vec3(0));
    for (const auto& s : subMeshes_)
        for (size_t i = 0; i + 2 < s.size(); i += 3) {
            const vec3 a = vertices_[s[i]], b = vertices_[s[i + 1]], c = vertices_[s[i + 2]];
            // Clockwise front faces in a left-handed world: (b-a) x (c-a) points out.
            const vec3 f = glm::cross(b - a, c - a);
            // The cross product is as long as twice the triangle's area, so large triangles weigh
            // more at a shared vertex. Separate vertices at one place aren't merged and keep a
            // hard edge.
            n[s[i]] += f;
            n[s[i + 1]] += f;
            n[s[i + 2]] += f;
        }
    // Vertices that no triangle uses, or whose sum cancels out, keep a zero normal instead of
    // becoming NaN.
    for (auto& v : n)
        if (glm::length(v) > 0) v = glm::normalize(v);
    normals_ = std::move(n);
    Touch();
}

void Mesh::RecalculateBounds() {
    if (vertices_.empty()) {
        bounds_ = {};
        return;
    }
    // Starts from the first vertex, as starting from zero would pull the origin into the box. x
    // from 2 to 6 gives centre 4 and extent 2.
    vec3 lo = vertices_[0], hi = vertices_[0];
    for (const vec3& p : vertices_) {
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    bounds_.center = (lo + hi) * 0.5f;
    bounds_.extents = (hi - lo) * 0.5f;
}

}  // namespace engine
