#pragma once
// Small helpers for particle effects: a burst that stops emitting after a while, and the sorting
// order of every renderer in an effect.
#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace Rotmarch {

// Switches the emission of its object's particle system off after half the shortest particle life,
// so a looping emitter gives a single puff.
class OneShotParticleScript : public engine::Component {
    ENGINE_COMPONENT(OneShotParticleScript)
public:
    static void Describe(engine::Describer& d);

    void Start() override;

private:
    engine::Routine StopEmission(float delay);
};

// Gives every renderer in the object and its children the sorting order `order` when enabled.
class ParticalDepth : public engine::Component {
    ENGINE_COMPONENT(ParticalDepth)
public:
    static void Describe(engine::Describer& d);

    void OnEnable() override;

    int order = 0;
};

}  // namespace Rotmarch
