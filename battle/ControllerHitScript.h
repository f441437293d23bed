#pragma once
// For a character moved by a character controller: pushes the older zombie and nurse kinds aside
// when the character runs into them. The player moves by a navigation agent, so in the present
// game its object has no controller to report such a collision and this component never acts.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/physics/CharacterController.h"

namespace Rotmarch {

class ControllerHitScript : public engine::Component, public engine::ControllerColliderHitReceiver {
    ENGINE_COMPONENT(ControllerHitScript)
public:
    static void Describe(engine::Describer& d);

    // The controller ran into hit while moving along moveDirection: a registered enemy "E_..." of
    // kind E_ZOMBIE or E_NURSE with a dynamic body gets the velocity (z, y, x) x 2.
    void OnControllerColliderHit(engine::Collider* hit, const glm::vec3& moveDirection);
    void OnControllerColliderHit(const engine::ControllerColliderHit& hit) override {
        OnControllerColliderHit(hit.collider, hit.moveDirection);
    }
};

}  // namespace Rotmarch
