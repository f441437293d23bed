#pragma once
// The point lights that light an object: the enabled ones within twice their range of its origin,
// nearest first, at most four. The drawing system batches only objects lit alike, so it and the
// backend must choose with this one function.
#include <algorithm>
#include <array>
#include <vector>

#include "engine/core/Transform.h"
#include "engine/render/Light.h"

namespace engine::detail {

constexpr int kMaxPointLights = 4;
using PointLightSet = std::array<const Light*, kMaxPointLights>;

// Fills `out` (unused places null) and returns how many; `scratch` is reused between calls.
inline int NearestPointLights(vec3 center, PointLightSet& out, std::vector<const Light*>& scratch) {
    scratch.clear();
    for (const Light* l : Light::active()) {
        if (l->lightType != LightType::Point || !l->isActiveAndEnabled()) continue;
        if (glm::length(l->transform()->position() - center) > l->range * 2) continue;
        scratch.push_back(l);
    }
    std::sort(scratch.begin(), scratch.end(), [center](const Light* x, const Light* y) {
        return glm::length(x->transform()->position() - center) <
               glm::length(y->transform()->position() - center);
    });
    const int n = std::min<int>(kMaxPointLights, static_cast<int>(scratch.size()));
    out.fill(nullptr);
    for (int i = 0; i < n; ++i) out[static_cast<size_t>(i)] = scratch[static_cast<size_t>(i)];
    return n;
}

}  // namespace engine::detail
