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
    // A destroyed filter is dead before it is freed: look again rather than draw its mesh.
    if (filterVersion_ != MeshFilter::lifeVersion() || (filter_ && !filter_->alive())) {
        filter_ = GetComponent<MeshFilter>();
        filterVersion_ = MeshFilter::lifeVersion();
    }
    return filter_ ? filter_->mesh().get() : nullptr;
}

Bounds MeshRenderer::worldBounds() const {
    const Mesh* m = mesh();
    if (!m) return Renderer::worldBounds();
    return TransformBounds(m->bounds(), transform()->localToWorldMatrix());
}

}  // namespace engine
