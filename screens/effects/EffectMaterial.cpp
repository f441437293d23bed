/*
 * Finds the renderer beside a component and returns its material, or logs an error and returns
 * null, so callers must check the result before they use it.
 */
#include "screens/effects/EffectMaterial.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/render/Renderer.h"

namespace Rotmarch::effects {

std::shared_ptr<engine::Material> OwnMaterial(engine::Component& component, const char* componentName) {
    if (auto* r = component.GetComponent<engine::Renderer>()) return r->material();
    engine::Debug::LogError(engine::Str(componentName, " on '", component.gameObject()->name(),
                                        "': the object has no renderer, nothing to animate"));
    return nullptr;
}

}  // namespace Rotmarch::effects
