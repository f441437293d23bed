#pragma once
// Base of everything drawn with materials (mesh renderers, particle systems, line renderers).
// sharedMaterials are the assets as set in data; material()/materials() make this renderer's own
// copies on first access (so a colour change touches one renderer only) and keep them.
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace engine {

class MeshRenderer;

class Renderer : public Component {
public:
    static void Describe(Describer& d);

    // The first material (null when none).
    std::shared_ptr<Material> sharedMaterial() const;
    void SetSharedMaterial(std::shared_ptr<Material> m);
    const std::vector<std::shared_ptr<Material>>& sharedMaterials() const { return materials_; }
    void SetSharedMaterials(std::vector<std::shared_ptr<Material>> m);

    // This renderer's own copy of the first material, made on first access (a fresh white lit
    // material when none is set).
    std::shared_ptr<Material> material();
    void SetMaterial(std::shared_ptr<Material> m);  // becomes this renderer's own material
    // Own copies of every material.
    std::vector<std::shared_ptr<Material>> materials();
    void SetMaterials(std::vector<std::shared_ptr<Material>> m);

    // Draw order among transparent renderers (higher later).
    int sortingOrder = 0;

    // World-space bounds (culling, cull distances).
    virtual Bounds worldBounds() const;
    // This renderer as a MeshRenderer, or null (cheaper than a cast for every renderer each frame).
    virtual const MeshRenderer* asMeshRenderer() const { return nullptr; }

    void OnEnable() override;
    void OnDisable() override;

protected:
    std::vector<std::shared_ptr<Material>> materials_;
    std::vector<bool> owned_;  // materials_[i] is this renderer's own copy
};

}  // namespace engine
