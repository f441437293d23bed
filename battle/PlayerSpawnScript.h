#pragma once
// Marks a spawn point of the player in a scene. The marker only shows in a scene editor (a red
// sphere of radius 0.3); in the game it does nothing.
#include "engine/core/Component.h"

namespace Rotmarch {

class PlayerSpawnScript : public engine::Component {
    ENGINE_COMPONENT(PlayerSpawnScript)
public:
    static void Describe(engine::Describer& d);

    static constexpr float kGizmoRadius = 0.3f;
};

}  // namespace Rotmarch
