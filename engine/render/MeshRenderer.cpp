#include "engine/render/MeshRenderer.h"

#include <algorithm>

#include "engine/core/FieldTraits.h"
#include "engine/core/Transform.h"
#include "engine/render/MeshFilter.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(MeshRenderer)

void MeshRenderer::Describe(Describer& d) {
    Renderer::Describe(d);
    d.Field("castShadows", &MeshRenderer::castShadows);
    d.Field("receiveShadows", &MeshRenderer::receiveShadows);
}

Mesh* MeshRenderer::mesh() const {
    const MeshFilter* f = GetComponent<MeshFilter>();
    return f ? f->mesh().get() : nullptr;
}

Bounds MeshRenderer::worldBounds() const {
    const Mesh* m = mesh();
    if (!m) return Renderer::worldBounds();
    const mat4 w = transform()->localToWorldMatrix();
    const Bounds& b = m->bounds();
    // The eight corners of the local box, taken to world space.
    vec3 lo(1e30f), hi(-1e30f);
    for (int i = 0; i < 8; ++i) {
        const vec3 corner = b.center + b.extents * vec3(i & 1 ? 1 : -1, i & 2 ? 1 : -1, i & 4 ? 1 : -1);
        const vec3 p = vec3(w * vec4(corner, 1));
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    return {(lo + hi) * 0.5f, (hi - lo) * 0.5f};
}

}  // namespace engine
