#pragma once
// Draws the mesh of the MeshFilter on its object, sub-mesh i with material i (the last material
// for extra sub-meshes). JSON: {"type": "MeshRenderer", "materials": ["Red"], "sortingOrder": 0}
#include "engine/render/Renderer.h"

namespace engine {

class MeshFilter;

class MeshRenderer : public Renderer {
    ENGINE_COMPONENT(MeshRenderer)
public:
    static void Describe(Describer& d);

    // The mesh drawn (the MeshFilter's), or null.
    Mesh* mesh() const;
    Bounds worldBounds() const override;
    const MeshRenderer* asMeshRenderer() const override { return this; }

    bool castShadows = false;
    bool receiveShadows = false;

private:
    // The filter found on this object, valid while World::componentsVersion() has not moved.
    mutable const MeshFilter* filter_ = nullptr;
    mutable unsigned long long filterVersion_ = 0;
};

}  // namespace engine
