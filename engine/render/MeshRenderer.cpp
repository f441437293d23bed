#include "engine/render/MeshRenderer.h"

#include <algorithm>

#include "engine/core/FieldTraits.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/MeshFilter.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(MeshRenderer)

void MeshRenderer::Describe(Describer& d) {
    Renderer::Describe(d);
    d.Field("castShadows", &MeshRenderer::castShadows);
    d.Field("receiveShadows", &MeshRenderer::receiveShadows);
}

Mesh* MeshRenderer::mesh() const {
    // A filter added anywhere, or one leaving the world (it does so before it dies), moves the
    // version: look again.
    if (filterVersion_ != World::componentsVersion()) {
        filter_ = GetComponent<MeshFilter>();
        filterVersion_ = World::componentsVersion();
    }
    return filter_ ? filter_->mesh().get() : nullptr;
}

Bounds MeshRenderer::worldBounds() const {
    const Mesh* m = mesh();
    if (!m) return Renderer::worldBounds();
    return TransformBounds(m->bounds(), transform()->localToWorldMatrix());
}

}  // namespace engine
