/*
 * Helpers for hits on enemies: a short-lived blood effect, the damage of a shot under the one-shot
 * buff, and a blast that goes through Enemy::OnHit for every enemy within a radius.
 */
#include "enemies/KindHits.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "battle/GameScene.h"
#include "battle/Player.h"
#include "core/DamageProperty.h"
#include "core/GameApp.h"
#include "core/ResourceConfigScript.h"
#include "enemies/Enemy.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"

namespace Rotmarch::kinds {

void MakeHitBlood(ResourceConfigScript* rConfig, engine::vec3 pos) {
    if (!rConfig || !rConfig->hitBlood) return;
    if (engine::GameObject* blood = engine::Instantiate(rConfig->hitBlood, pos, engine::quat(1, 0, 0, 0)))
        engine::Destroy(blood, kHitBloodLife);
}

float ShotDamage(const Player* player, WeaponType weaponType, float damage, float hp, float factor) {
    if (player && weaponType != WeaponType::NoGun && player->playerBuff == BuffType::ONE_SHOT_KILL && hp > 0)
        return std::max(damage, hp / factor);
    return damage;
}

void BlastEnemies(engine::vec3 center, float sqrRadius) {
    GameScene* scene = GameApp::GetInstance().GetGameScene();
    if (!scene) return;
    // Works on a copy of the shared pointers, so the loop stays valid and the enemies alive even
    // if a hit changes the scene's registry.
    std::vector<std::shared_ptr<Enemy>> snapshot;
    snapshot.reserve(scene->GetEnemies().size());
    for (const auto& [name, enemy] : scene->GetEnemies())
        if (enemy) snapshot.push_back(enemy);
    DamageProperty dp;
    for (const std::shared_ptr<Enemy>& e : snapshot) {
        if (!e->GetObject()) continue;
        const engine::vec3 d = e->GetPosition() - center;
        // The caller passes the radius already squared: 9 for a radius of 3, with an enemy at
        // exactly 3 left out.
        if (glm::dot(d, d) >= sqrRadius) continue;
        const EnemyType t = e->enemyType;
        // These two kinds lose half their maximum, so one at full health needs two blasts; the
        // others take all the hp they have left.
        dp.damage = (t == EnemyType::ZOMBIE_3 || t == EnemyType::ZOMBIE_BOOMER) ? e->MaxHp * 0.5f : e->hp;
        e->OnHit(dp, WeaponType::NoGun);
    }
}

}  // namespace Rotmarch::kinds
