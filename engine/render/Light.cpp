/*
 * Describes a light's fields and keeps enabled lights in the shared render registry, while the
 * ambient colour is a single value apart from them all.
 */
#include "engine/render/Light.h"

#include "engine/core/FieldTraits.h"
#include "engine/render/detail/RenderRegistry.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(Light)

namespace {
Color g_ambient{0.35f, 0.35f, 0.4f, 1};
}

void Light::Describe(Describer& d) {
    Component::Describe(d);
    d.Field("lightType", &Light::lightType);
    d.Field("color", &Light::color);
    d.Field("intensity", &Light::intensity);
    d.Field("range", &Light::range);
}

// This is the registry's own list, so enabling or disabling a light changes it during a caller's
// loop.
const std::vector<Light*>& Light::active() { return detail::Registry().lights; }
Color Light::ambient() { return g_ambient; }
void Light::SetAmbient(Color c) { g_ambient = c; }

void Light::OnEnable() { detail::AddOnce(detail::Registry().lights, this); }
void Light::OnDisable() { detail::RemoveFrom(detail::Registry().lights, this); }

}  // namespace engine
