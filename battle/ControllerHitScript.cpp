/*
 * Filters a controller collision down to a registered enemy of two kinds and sets its body moving.
 */
#include "battle/ControllerHitScript.h"

#include "battle/GameScene.h"
#include "core/GameApp.h"
#include "enemies/Enemy.h"
#include "engine/core/FieldTraits.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

namespace Rotmarch {

ENGINE_REGISTER_COMPONENT(ControllerHitScript)

void ControllerHitScript::Describe(engine::Describer& d) {
    engine::Component::Describe(d);
}

void ControllerHitScript::OnControllerColliderHit(engine::Collider* hit, const glm::vec3& moveDirection) {
    if (!hit) return;
    const std::string& name = hit->gameObject()->name();
    // The object's name doubles as its key in the enemy registry, so this prefix test spares the
    // lookup for walls and other obstacles.
    if (name.rfind("E_", 0) != 0) return;
    GameScene* scene = GameApp::GetInstance().GetGameScene();
    Enemy* enemy = scene ? scene->GetEnemyByID(name) : nullptr;
    if (!enemy || (enemy->EnemyType() != EnemyType::E_ZOMBIE && enemy->EnemyType() != EnemyType::E_NURSE))
        return;
    engine::Rigidbody* body = hit->attachedRigidbody();
    // A kinematic body is moved by its owner and not by velocity, so it is left alone.
    if (!body || body->isKinematic()) return;
    body->SetVelocity(glm::vec3(moveDirection.z, moveDirection.y, moveDirection.x) * 2.f);
}

}  // namespace Rotmarch
