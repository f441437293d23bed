/*
 * Steps the older kinds' states, each of which runs the death test first. The rushing and
 * exploding states do nothing more, while the jump and the look-around go on to the hunter's own
 * fields. The state objects are shared, so they keep nothing between calls.
 */
#include "enemies/OlderEnemyStates.h"

#include "enemies/Enemy.h"
#include "enemies/OlderEnemies.h"
#include "engine/core/Debug.h"
#include "engine/core/Str.h"

namespace Rotmarch {

void RushingStartState::NextState(Enemy& enemy, float deltaTime) {
    (void)deltaTime;
    DeathTest(enemy);
}

void RushingState::NextState(Enemy& enemy, float deltaTime) {
    (void)deltaTime;
    DeathTest(enemy);
}

void RushingAttackState::NextState(Enemy& enemy, float deltaTime) {
    (void)deltaTime;
    DeathTest(enemy);
}

void BoomerExplodeState::NextState(Enemy& enemy, float deltaTime) {
    (void)deltaTime;
    DeathTest(enemy);
}

void JumpState::NextState(Enemy& enemy, float deltaTime) {
    if (DeathTest(enemy)) return;
    // Only a hunter has a jump to step; any other kind gets the death test alone.
    auto* hunter = dynamic_cast<Hunter*>(&enemy);
    if (!hunter) return;
    hunter->Jump(deltaTime);
    if (!hunter->JumpEnded()) hunter->RequestClip("JumpIdle01", true);
}

void LookAroundState::NextState(Enemy& enemy, float deltaTime) {
    (void)deltaTime;
    if (DeathTest(enemy)) return;
    auto* hunter = dynamic_cast<Hunter*>(&enemy);
    if (!hunter) {
        engine::Debug::LogError(
            engine::Str("Enemy ", enemy.Name(), ": only a hunter looks around; the state is left untouched"));
        return;
    }
    hunter->RequestClip("Idle01", true);
    // The hunter holds the start time, so several can look around through this one object.
    if (hunter->LookAroundTimOut()) hunter->SetState(Enemy::CATCHING_STATE, true);
}

}  // namespace Rotmarch
