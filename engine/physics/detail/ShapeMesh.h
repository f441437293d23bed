#pragma once
// Internal: triangle forms of the collider shapes (navigation bake, built-in mesh colliders).
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine::shapemesh {

// A capsule between the centres a and b of its caps (a sphere when a == b), as latitude and
// longitude strips, wound outward.
void AppendCapsule(vec3 a, vec3 b, float radius, std::vector<vec3>& vertices, std::vector<int>& indices);
// Turns every triangle from first on (index position) to face away from centre (convex shapes).
void WindOutward(const std::vector<vec3>& vertices, std::vector<int>& indices, size_t first, vec3 centre);
// Built-in meshes by name (as drawn); false for an unknown name.
bool BuiltIn(const std::string& name, std::vector<vec3>& vertices, std::vector<int>& indices);

}  // namespace engine::shapemesh
