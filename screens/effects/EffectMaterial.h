#pragma once
// Shared by the effect components that drive the material of their object's own renderer.
#include <memory>

#include "engine/core/Component.h"
#include "engine/render/Material.h"

namespace Rotmarch::effects {

// The own material of the renderer on the component's object; null (with one log line naming the
// object and the component) when the object has no renderer.
std::shared_ptr<engine::Material> OwnMaterial(engine::Component& component, const char* componentName);

}  // namespace Rotmarch::effects
