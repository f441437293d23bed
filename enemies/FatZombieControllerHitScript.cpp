/*
 * Turns character controller contacts into a push on rigid bodies of the SCENE_OBJECT layer.
 */
#include "enemies/FatZombieControllerHitScript.h"

#include "core/PhysicsLayer.h"
#include "engine/core/FieldTraits.h"
#include "engine/physics/Rigidbody.h"

namespace Rotmarch {

ENGINE_REGISTER_COMPONENT(FatZombieControllerHitScript)

void FatZombieControllerHitScript::Describe(engine::Describer& d) {
    engine::Component::Describe(d);
}

void FatZombieControllerHitScript::OnControllerColliderHit(const engine::ControllerColliderHit& hit) {
    if (!hit.collider || hit.collider->layer() != PhysicsLayer::SCENE_OBJECT) return;
    engine::Rigidbody* body = hit.rigidbody();
    if (!body) return;
    // Replaces the velocity instead of adding to it, so repeated contacts do not build up speed. A
    // direction of (0.6, -0.5, 0.8) gives (12, 0, 16).
    body->SetVelocity(glm::vec3(hit.moveDirection.x, 0.f, hit.moveDirection.z) * kShove);
}

}  // namespace Rotmarch
