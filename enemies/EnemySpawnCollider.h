#pragma once
// The start trigger of a wave spawner: a box trigger volume that starts the wave once, when the
// player walks in.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Collider;
}

namespace Rotmarch {

class WaveEnemySpawnScript;

class EnemySpawnCollider : public engine::Component {
    ENGINE_COMPONENT(EnemySpawnCollider)
public:
    static void Describe(engine::Describer& d);

    engine::Ref<WaveEnemySpawnScript> _scrpt;

    void SetEnemySpawnScript(WaveEnemySpawnScript* script);
    void OnTriggerEnter(engine::Collider* other) override;
};

}  // namespace Rotmarch
