/*
 * Adjusts particle effects at the start of their life: one component cuts off emission after a
 * delay, the other writes a sorting order to the renderers below it.
 */
#include "screens/effects/ParticleEffectScripts.h"

#include "engine/core/Debug.h"
#include "engine/core/FieldTraits.h"
#include "engine/core/GameObject.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"

namespace Rotmarch {

ENGINE_REGISTER_COMPONENT(OneShotParticleScript)
ENGINE_REGISTER_COMPONENT(ParticalDepth)

void OneShotParticleScript::Describe(engine::Describer& d) {
    engine::Component::Describe(d);
}

void OneShotParticleScript::Start() {
    auto* ps = GetComponent<engine::ParticleSystem>();
    if (!ps) {
        engine::Debug::LogError(engine::Str("OneShotParticleScript on '", gameObject()->name(),
                                            "': the object has no particle system"));
        return;
    }
    // Only new particles stop; with a shortest life of 2 s, emission ends after 1 s and living
    // particles play out.
    StartRoutine(StopEmission(ps->minLifetime * 0.5f));
}

engine::Routine OneShotParticleScript::StopEmission(float delay) {
    co_await engine::WaitForSeconds(delay);
    // Looked up again because the particle system may have been removed during the wait.
    if (auto* ps = GetComponent<engine::ParticleSystem>()) ps->emissionEnabled = false;
}

void ParticalDepth::Describe(engine::Describer& d) {
    engine::Component::Describe(d);
    d.Field("order", &ParticalDepth::order);
}

void ParticalDepth::OnEnable() {
    for (auto* r : GetComponentsInChildren<engine::Renderer>(true)) r->sortingOrder = order;
}

}  // namespace Rotmarch
