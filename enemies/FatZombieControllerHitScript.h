#pragma once
// For a heavy character walking on a character controller: a movable scene object (a rigid body
// on the SCENE_OBJECT layer) it runs into is shoved along its walking direction.
#include "engine/core/Component.h"
#include "engine/physics/CharacterController.h"

namespace Rotmarch {

class FatZombieControllerHitScript : public engine::Component, public engine::ControllerColliderHitReceiver {
    ENGINE_COMPONENT(FatZombieControllerHitScript)
public:
    static void Describe(engine::Describer& d);

    static constexpr float kShove = 20.f;

    void OnControllerColliderHit(const engine::ControllerColliderHit& hit) override;
};

}  // namespace Rotmarch
