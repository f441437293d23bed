/*
 * Starts the linked EnemySpawnTrigger when the object named "Player" enters the volume, then
 * switches its own box off so that later entries do not restart the routine.
 */
#include "enemies/EnemyTrigger.h"

#include "enemies/EnemySpawnTrigger.h"
#include "engine/core/FieldTraits.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"

namespace Rotmarch {

ENGINE_REGISTER_COMPONENT(EnemyTrigger)

void EnemyTrigger::Describe(engine::Describer& d) {
    engine::Component::Describe(d);
    d.Field("enemySpawn", &EnemyTrigger::enemySpawn);
}

void EnemyTrigger::OnTriggerEnter(engine::Collider* other) {
    if (!other || !other->gameObject() || other->gameObject()->name() != "Player") return;
    if (EnemySpawnTrigger* trigger = enemySpawn.get()) {
        // Cleared before the start, so a callback left by an earlier DoCreateEnemy is not raised
        // for this run.
        trigger->enemyAllDie = nullptr;
        trigger->StartSpawn();
    }
    // Fires once.
    if (auto* box = GetComponent<engine::BoxCollider>()) box->SetEnabled(false);
}

}  // namespace Rotmarch
