/*
 * Generates low-poly triangle meshes for a few primitive shapes as a vertex list plus an index
 * list, three indices per triangle. The append helpers add to whatever the lists already hold,
 * offsetting new indices by the old vertex count. They emit triangles in arbitrary winding, then
 * one pass flips those facing inwards, so that pass must run after a shape's last triangle. The
 * named-shape lookup instead clears both lists first.
 */
#include "engine/physics/detail/ShapeMesh.h"

#include <cmath>

namespace engine::shapemesh {
namespace {
constexpr int kSegments = 12;  // around
constexpr int kRings = 4;      // per hemisphere

// axis must be unit length: q is not normalized and relies on axis and p being perpendicular unit
// vectors. The helper switches when axis is nearly vertical, where the cross product would
// approach zero.
void Basis(vec3 axis, vec3& p, vec3& q) {
    const vec3 helper = std::fabs(axis.y) < 0.9f ? vec3(0, 1, 0) : vec3(1, 0, 0);
    p = glm::normalize(glm::cross(axis, helper));
    q = glm::cross(axis, p);
}

void AddQuadStrip(int rowA, int rowB, std::vector<int>& indices) {
    for (int j = 0; j < kSegments; ++j) {
        // The modulo closes the ring: segment 11 joins back to vertex 0.
        const int j1 = (j + 1) % kSegments;
        indices.insert(indices.end(), {rowA + j, rowB + j, rowB + j1, rowA + j, rowB + j1, rowA + j1});
    }
}

void AppendBox(vec3 half, std::vector<vec3>& v, std::vector<int>& idx) {
    const int base = static_cast<int>(v.size());
    // Bits 0, 1 and 2 of i select the positive x, y and z side, so corner 5 is (+x, -y, +z).
    for (int i = 0; i < 8; ++i)
        v.push_back(vec3(i & 1 ? half.x : -half.x, i & 2 ? half.y : -half.y, i & 4 ? half.z : -half.z));
    // Corners run around each face's perimeter, so splitting along the first-to-third diagonal
    // covers it exactly.
    static const int kFaces[6][4] = {{0, 1, 3, 2}, {4, 5, 7, 6}, {0, 1, 5, 4},
                                     {2, 3, 7, 6}, {0, 2, 6, 4}, {1, 3, 7, 5}};
    const size_t first = idx.size();
    for (const auto& f : kFaces)
        idx.insert(idx.end(), {base + f[0], base + f[1], base + f[2], base + f[0], base + f[2], base + f[3]});
    WindOutward(v, idx, first, vec3(0));
}

void AppendCylinder(float radius, float halfHeight, std::vector<vec3>& v, std::vector<int>& idx) {
    const int base = static_cast<int>(v.size());
    for (int side = 0; side < 2; ++side)
        for (int j = 0; j < kSegments; ++j) {
            const float a = 2 * 3.14159265f * j / kSegments;
            v.push_back(vec3(radius * std::cos(a), side ? halfHeight : -halfHeight, radius * std::sin(a)));
        }
    const int top = static_cast<int>(v.size());
    v.push_back(vec3(0, halfHeight, 0));
    v.push_back(vec3(0, -halfHeight, 0));
    const size_t first = idx.size();
    AddQuadStrip(base, base + kSegments, idx);
    for (int j = 0; j < kSegments; ++j) {
        const int j1 = (j + 1) % kSegments;
        idx.insert(idx.end(), {top, base + kSegments + j, base + kSegments + j1});
        idx.insert(idx.end(), {top + 1, base + j, base + j1});
    }
    WindOutward(v, idx, first, vec3(0));
}
}  // namespace

// Compares each normal with the direction from centre to the triangle's centroid, so it suits
// convex shapes with centre inside. Triangles before first stay untouched.
void WindOutward(const std::vector<vec3>& v, std::vector<int>& idx, size_t first, vec3 centre) {
    for (size_t i = first; i + 2 < idx.size(); i += 3) {
        const vec3 a = v[idx[i]], b = v[idx[i + 1]], c = v[idx[i + 2]];
        const vec3 n = glm::cross(b - a, c - a);
        if (glm::dot(n, (a + b + c) / 3.f - centre) < 0) std::swap(idx[i + 1], idx[i + 2]);
    }
}

void AppendCapsule(vec3 a, vec3 b, float radius, std::vector<vec3>& v, std::vector<int>& idx) {
    vec3 axis = b - a;
    const float len = glm::length(axis);
    // Coincident ends give no direction, and dividing by len would produce NaNs, so any fixed axis
    // serves.
    const bool sphere = len <= 1e-6f;
    axis = sphere ? vec3(0, 1, 0) : axis / len;
    vec3 p, q;
    Basis(axis, p, q);
    const int base = static_cast<int>(v.size());
    auto ring = [&](vec3 c, float latDeg) {
        const float lat = latDeg * 3.14159265f / 180.f;
        for (int j = 0; j < kSegments; ++j) {
            const float lon = 2 * 3.14159265f * j / kSegments;
            v.push_back(c + radius * (std::cos(lat) * (std::cos(lon) * p + std::sin(lon) * q) +
                                      std::sin(lat) * axis));
        }
    };
    // Top pole, rings from the top cap (centred on b) down to the bottom cap (centred on a), bottom pole.
    v.push_back(b + radius * axis);
    int rings = 0;
    for (int i = 1; i <= kRings; ++i, ++rings) ring(b, 90.f - 90.f * i / kRings);
    // A sphere skips the second equator, which would duplicate the first and add zero-area quads:
    // 7 rings instead of 8.
    for (int i = sphere ? 1 : 0; i < kRings; ++i, ++rings) ring(a, -90.f * i / kRings);
    const int bottom = static_cast<int>(v.size());
    v.push_back(a - radius * axis);
    const size_t first = idx.size();
    const int firstRing = base + 1;
    for (int j = 0; j < kSegments; ++j) {
        const int j1 = (j + 1) % kSegments;
        idx.insert(idx.end(), {base, firstRing + j, firstRing + j1});
        const int last = firstRing + (rings - 1) * kSegments;
        idx.insert(idx.end(), {bottom, last + j1, last + j});
    }
    for (int r = 0; r + 1 < rings; ++r)
        AddQuadStrip(firstRing + r * kSegments, firstRing + (r + 1) * kSegments, idx);
    WindOutward(v, idx, first, (a + b) * 0.5f);
}

bool BuiltIn(const std::string& name, std::vector<vec3>& v, std::vector<int>& idx) {
    v.clear();
    idx.clear();
    if (name == "Cube") {
        AppendBox(vec3(0.5f), v, idx);
    } else if (name == "Plane") {
        v = {{-5, 0, -5}, {-5, 0, 5}, {5, 0, 5}, {5, 0, -5}};
        // Wound by hand to face +y; WindOutward cannot orient a flat shape whose centre lies in
        // its own plane.
        idx = {0, 1, 2, 0, 2, 3};
    } else if (name == "Quad") {
        v = {{-0.5f, -0.5f, 0}, {0.5f, -0.5f, 0}, {0.5f, 0.5f, 0}, {-0.5f, 0.5f, 0}};
        idx = {0, 2, 1, 0, 3, 2};
    } else if (name == "Cylinder") {
        AppendCylinder(0.5f, 1.f, v, idx);
    } else if (name == "Sphere") {
        AppendCapsule(vec3(0), vec3(0), 0.5f, v, idx);
    } else if (name == "Capsule") {
        // Caps of radius 0.5 beyond ends at ±0.5 give a total height of 2.
        AppendCapsule(vec3(0, -0.5f, 0), vec3(0, 0.5f, 0), 0.5f, v, idx);
    } else {
        // Both lists are left empty for an unknown name.
        return false;
    }
    return true;
}

}  // namespace engine::shapemesh
