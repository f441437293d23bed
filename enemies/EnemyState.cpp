/*
 * Supplies the default step and hit reaction that concrete states inherit or override, and the
 * death check they share.
 */
#include "enemies/EnemyState.h"

#include "enemies/Enemy.h"

namespace Rotmarch {

void EnemyState::NextState(Enemy& enemy, float deltaTime) {
    (void)enemy;
    (void)deltaTime;
}

void EnemyState::OnHit(Enemy& enemy) {
    if (enemy.IsAngery()) return;
    enemy.SetState(Enemy::GOTHIT_STATE, true);
    // Only a remembered path walk survives the flinch, so GotHitState leads back to the path;
    // otherwise it leads to idle.
    if (enemy.preState != Enemy::PATHWALK_STATE) enemy.preState = nullptr;
}

bool EnemyState::DeathTest(Enemy& enemy) {
    if (enemy.HP() > 0) return false;
    enemy.OnDead();
    enemy.SetState(Enemy::DEAD_STATE, true);
    return true;
}

}  // namespace Rotmarch
