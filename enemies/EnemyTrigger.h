#pragma once
// The trigger volume of an escort spawner: starts it once when the player walks in.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Collider;
}

namespace Rotmarch {

class EnemySpawnTrigger;

class EnemyTrigger : public engine::Component {
    ENGINE_COMPONENT(EnemyTrigger)
public:
    static void Describe(engine::Describer& d);

    engine::Ref<EnemySpawnTrigger> enemySpawn;

    void OnTriggerEnter(engine::Collider* other) override;
};

}  // namespace Rotmarch
