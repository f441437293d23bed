#pragma once
// Marks a grave point (tag "Grave") of the older spawning code; it does nothing in the game. A
// scene editor shows it as a sphere of radius 1.
#include "engine/core/Component.h"

namespace Rotmarch {

class GraveScript : public engine::Component {
    ENGINE_COMPONENT(GraveScript)
public:
    static void Describe(engine::Describer& d);

    static constexpr float kGizmoRadius = 1.f;
};

}  // namespace Rotmarch
