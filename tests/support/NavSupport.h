#pragma once
// Small level geometry for navigation tests and benchmarks: boxes and ramps as a triangle soup.
#include <vector>

#include "engine/core/Math.h"

namespace testsupport {

struct TriangleSoup {
    std::vector<engine::vec3> vertices;
    std::vector<int> indices;

    // An axis-aligned box, outward-facing triangles (counter-clockwise seen from outside).
    void AddBox(engine::vec3 lo, engine::vec3 hi) {
        const int b = static_cast<int>(vertices.size());
        for (int i = 0; i < 8; ++i)
            vertices.push_back({(i & 1) ? hi.x : lo.x, (i & 2) ? hi.y : lo.y, (i & 4) ? hi.z : lo.z});
        // Faces as quads of corner numbers (bit 0 = x, bit 1 = y, bit 2 = z), wound for +y up.
        const int quads[6][4] = {{2, 6, 7, 3}, {0, 1, 5, 4}, {0, 4, 6, 2},
                                 {1, 3, 7, 5}, {0, 2, 3, 1}, {4, 5, 7, 6}};
        for (const auto& q : quads) AddQuad(b + q[0], b + q[1], b + q[2], b + q[3]);
    }
    // A flat or sloped quad given by its corners in order; the upward side is walkable.
    void AddQuad(engine::vec3 a, engine::vec3 b, engine::vec3 c, engine::vec3 d) {
        const int i = static_cast<int>(vertices.size());
        vertices.insert(vertices.end(), {a, b, c, d});
        AddQuad(i, i + 1, i + 2, i + 3);
    }
    void AddQuad(int a, int b, int c, int d) { indices.insert(indices.end(), {a, b, c, a, c, d}); }
};

}  // namespace testsupport
