/*
 * Applies area damage to the running battle's enemies through their own OnHit; without a battle it
 * does nothing.
 */
#include "enemies/Blast.h"

#include <memory>
#include <vector>

#include "battle/GameScene.h"
#include "core/DamageProperty.h"
#include "core/GameApp.h"
#include "enemies/Enemy.h"
#include "engine/core/GameObject.h"

namespace Rotmarch {

void BlastEnemies(engine::vec3 center, float sqrRadius) {
    GameScene* scene = GameApp::GetInstance().GetGameScene();
    if (!scene) return;
    // Shared pointers keep each enemy alive through the loop even if a hit removes it from the
    // map.
    std::vector<std::shared_ptr<Enemy>> snapshot;
    snapshot.reserve(scene->GetEnemies().size());
    for (const auto& [name, enemy] : scene->GetEnemies())
        if (enemy) snapshot.push_back(enemy);
    DamageProperty dp;
    for (const std::shared_ptr<Enemy>& e : snapshot) {
        if (!e->GetObject()) continue;
        const engine::vec3 d = e->GetPosition() - center;
        // Squared lengths save a root: a reach of 5 is passed as 25, and exactly 25 is a miss.
        if (glm::dot(d, d) >= sqrRadius) continue;
        const EnemyType t = e->enemyType;
        dp.damage = (t == EnemyType::ZOMBIE_3 || t == EnemyType::ZOMBIE_BOOMER) ? e->MaxHp * 0.5f : e->hp;
        e->OnHit(dp, WeaponType::NoGun);
    }
}

}  // namespace Rotmarch
