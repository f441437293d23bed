/*
 * Keeps a renderer's material slots and, in owned_ at the same index, whether each holds the
 * renderer's own copy. Shared setters mark slots as not owned, and material() and materials()
 * replace such slots with clones once. Enabling and disabling add the renderer to and take it from
 * the registry that drawing walks.
 */
#include "engine/render/Renderer.h"

#include "engine/core/FieldTraits.h"
#include "engine/core/Transform.h"
#include "engine/render/detail/RenderRegistry.h"

namespace engine {

void Renderer::Describe(Describer& d) {
    Component::Describe(d);
    d.Field("materials", &Renderer::materials_);
    d.Field("sortingOrder", &Renderer::sortingOrder);
}

std::shared_ptr<Material> Renderer::sharedMaterial() const { return materials_.empty() ? nullptr : materials_[0]; }

void Renderer::SetSharedMaterial(std::shared_ptr<Material> m) {
    if (materials_.empty()) materials_.resize(1);
    materials_[0] = std::move(m);
    owned_.resize(materials_.size());
    owned_[0] = false;
}

void Renderer::SetSharedMaterials(std::vector<std::shared_ptr<Material>> m) {
    materials_ = std::move(m);
    owned_.assign(materials_.size(), false);
}

std::shared_ptr<Material> Renderer::material() {
    if (materials_.empty()) materials_.resize(1);
    // Describe exposes materials_ without owned_, so the flags can be shorter here. Added flags
    // are false, which makes those slots get cloned.
    owned_.resize(materials_.size());
    if (!owned_[0]) {
        materials_[0] = materials_[0] ? Material::Clone(*materials_[0]) : std::make_shared<Material>("Lit");
        owned_[0] = true;
    }
    return materials_[0];
}

void Renderer::SetMaterial(std::shared_ptr<Material> m) {
    SetSharedMaterial(std::move(m));
    // Relies on SetSharedMaterial having made slot 0 in both vectors.
    owned_[0] = true;
}

std::vector<std::shared_ptr<Material>> Renderer::materials() {
    owned_.resize(materials_.size());
    for (size_t i = 0; i < materials_.size(); ++i)
        if (!owned_[i]) {
            materials_[i] = materials_[i] ? Material::Clone(*materials_[i]) : std::make_shared<Material>("Lit");
            owned_[i] = true;
        }
    return materials_;
}

void Renderer::SetMaterials(std::vector<std::shared_ptr<Material>> m) {
    materials_ = std::move(m);
    owned_.assign(materials_.size(), true);
}

// A box of no size at the object's position, for types that do not override it.
Bounds Renderer::worldBounds() const { return {transform()->position(), vec3(0)}; }

void Renderer::OnEnable() { detail::AddOnce(detail::Registry().renderers, this); }
void Renderer::OnDisable() { detail::RemoveFrom(detail::Registry().renderers, static_cast<Renderer*>(this)); }

}  // namespace engine
