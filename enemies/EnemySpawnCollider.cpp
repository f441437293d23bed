#include "enemies/EnemySpawnCollider.h"

#include "enemies/WaveEnemySpawnScript.h"
#include "engine/core/FieldTraits.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"

namespace Rotmarch {

ENGINE_REGISTER_COMPONENT(EnemySpawnCollider)

void EnemySpawnCollider::Describe(engine::Describer& d) {
    engine::Component::Describe(d);
    d.Field("_scrpt", &EnemySpawnCollider::_scrpt);
}

void EnemySpawnCollider::SetEnemySpawnScript(WaveEnemySpawnScript* script) {
    _scrpt = script;
}

void EnemySpawnCollider::OnTriggerEnter(engine::Collider* other) {
    if (!other || !other->gameObject() || other->gameObject()->name() != "Player") return;
    auto* box = GetComponent<engine::BoxCollider>();
    // A box already switched off has fired; a contact reported in the same step must not start
    // the wave a second time.
    if (box && !box->enabled()) return;
    if (box) box->SetEnabled(false);
    if (WaveEnemySpawnScript* spawner = _scrpt.get()) spawner->CreateEnemy(0);
}

}  // namespace Rotmarch
