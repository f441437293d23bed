/*
 * Implements the per-frame decisions of the enemy states. A typical step first runs DeathTest and
 * returns if the enemy died, then asks Enemy about distance or a finished animation and switches
 * through SetState. The usual route is idle, catching, attack and back to catching, with flinches
 * returning by way of preState. The states keep their data in the Enemy passed in, except
 * PathEndState, which holds its own clip list and position.
 */
#include "enemies/EnemyStates.h"

#include <utility>

#include "enemies/Enemy.h"
#include "engine/core/Time.h"

namespace Rotmarch {

void GraveBornState::NextState(Enemy& enemy, float deltaTime) {
    if (DeathTest(enemy)) return;
    if (enemy.MoveFromGrave(deltaTime)) {
        enemy.SetInGrave(false);
        enemy.SetState(Enemy::IDLE_STATE, true);
    }
}

void IdleState::NextState(Enemy& enemy, float deltaTime) {
    (void)deltaTime;
    if (DeathTest(enemy)) return;
    const float range = enemy.DetectionRange();
    // Both sides are squared, which saves a square root: a range of 5 compares against 25, and a
    // target at exactly 5 is still out.
    if (enemy.SqrDistanceFromPlayer() < range * range) enemy.SetState(Enemy::CATCHING_STATE, true);
}

void CatchingState::NextState(Enemy& enemy, float deltaTime) {
    if (DeathTest(enemy)) return;
    if (enemy.CouldEnterAttackState())
        enemy.SetState(Enemy::ATTACK_STATE, true);
    else
        enemy.DoMove(deltaTime);
}

void GotHitState::NextState(Enemy& enemy, float deltaTime) {
    (void)deltaTime;
    if (DeathTest(enemy)) return;
    // The flinch holds until the hurt animation is reported over; HurtListener sets that only
    // after a full play.
    if (!enemy.GetAnimationEnds(E_ANIMATION::HURT)) return;
    if (enemy.preState)
        enemy.SetState(Enemy::PATHWALK_STATE, true);
    else
        enemy.SetState(Enemy::IDLE_STATE, false);
}

void PatrolState::NextState(Enemy& enemy, float deltaTime) {
    (void)deltaTime;
    DeathTest(enemy);
}

void AttackState::NextState(Enemy& enemy, float deltaTime) {
    (void)deltaTime;
    if (DeathTest(enemy)) return;
    if (enemy.EnemyType() != EnemyType::E_ZIBAO) {
        enemy.RotateEnemyToTarget();
        const float range = enemy.AttackRange();
        // Both conditions are needed, so an attack under way is not cut off when the target steps
        // back. With a range of 2, a squared distance of 4 already counts as out of range.
        if (enemy.SqrDistanceFromPlayer() >= range * range && enemy.GetAnimationEnds(E_ANIMATION::ATTACK)) {
            enemy.SetState(Enemy::CATCHING_STATE, true);
            return;
        }
    } else if (enemy.GetAnimationEnds(E_ANIMATION::ATTACK)) {
        // This kind neither turns nor checks range. A null result keeps it in the attack state and
        // falls through to the timing test.
        if (EnemyState* next = enemy.EnterSpecialState(0)) {
            enemy.SetState(next, true);
            return;
        }
    }
    // attackFrequency is an interval in seconds, not a rate: with 1.5 and a last attack at 10.0,
    // the next comes at 11.5 or later.
    if (enemy.attackFrequency <= engine::Time::time() - enemy.lastAttackTime) enemy.OnAttack();
}

void DeadState::NextState(Enemy& enemy, float deltaTime) {
    (void)deltaTime;
    // No DeathTest here, as it would run OnDead again on every frame.
    enemy.RemoveDeadBodyTimer();
}

void DeadState::OnHit(Enemy& enemy) {
    (void)enemy;
}

void WaitState::NextState(Enemy& enemy, float deltaTime) {
    (void)deltaTime;
    // There is no death test in this state; a deadly hit goes through OnHit to the wake-up state,
    // whose next step runs it.
    const float range = enemy.WakeUpRange();
    if (enemy.SqrDistanceFromPlayer() < range * range) enemy.WakeUp();
}

void WaitState::OnHit(Enemy& enemy) {
    enemy.SetState(Enemy::WAKEUP_STATE, true);
}

void WakeUpState::NextState(Enemy& enemy, float deltaTime) {
    (void)deltaTime;
    if (DeathTest(enemy)) return;
    if (enemy.GetAnimationEnds(E_ANIMATION::WAKEUP)) enemy.SetState(Enemy::CATCHING_STATE, false);
}

void WakeUpState::OnHit(Enemy& enemy) {
    // A waking thrower keeps its can and does not flinch.
    if (enemy.IsAngery() || enemy.EnemyType() == EnemyType::E_THROW) return;
    enemy.SetState(Enemy::GOTHIT_STATE, true);
    // Cleared after the switch so that the flinch ends in idle.
    enemy.preState = nullptr;
}

void ComeOutState::NextState(Enemy& enemy, float deltaTime) {
    (void)deltaTime;
    if (DeathTest(enemy)) return;
    if (enemy.GetAnimationEnds(E_ANIMATION::COMEOUT)) enemy.SetState(Enemy::CATCHING_STATE, false);
}

void PathState::NextState(Enemy& enemy, float deltaTime) {
    (void)deltaTime;
    if (DeathTest(enemy)) return;
    enemy.DoPathMove();
}

void PathState::OnHit(Enemy& enemy) {
    if (enemy.IsAngery()) return;
    enemy.SetState(Enemy::GOTHIT_STATE, true);
    // The flinch returns to the path, towards the same next point.
    enemy.preState = Enemy::PATHWALK_STATE;
}

void AngeryState::NextState(Enemy& enemy, float deltaTime) {
    (void)deltaTime;
    if (DeathTest(enemy)) return;
    if (enemy.GetAnimationEnds(E_ANIMATION::ANGERY)) enemy.SetState(Enemy::IDLE_STATE, false);
}

void StopState::NextState(Enemy& enemy, float deltaTime) {
    (void)enemy;
    (void)deltaTime;
}

PathEndState::PathEndState(std::vector<std::string> names, std::vector<float> speeds)
    : aniName(std::move(names)), moveSpeed(std::move(speeds)) {
    InitKey();
}

// Returns a reference, so the empty result is a static that outlives the call. A negative index is
// covered too.
const std::string& PathEndState::AniName() const {
    static const std::string kNone;
    return aniIndex >= 0 && aniIndex < AniCount() ? aniName[aniIndex] : kNone;
}

void PathEndState::NextState(Enemy& enemy, float deltaTime) {
    (void)deltaTime;
    if (DeathTest(enemy)) return;
    // Also catches a state built with no clips, which gives chase at once and never indexes the
    // empty list.
    if (aniIndex >= AniCount()) {
        enemy.SetState(Enemy::CATCHING_STATE, true);
        return;
    }
    const std::string& current = aniName[aniIndex];
    enemy.Animate(current);
    // The speed list may be shorter than the clip list; clips without a speed play in place. With
    // three clips and speeds of just 1.5, only the first moves the enemy.
    const float speed = aniIndex < static_cast<int>(moveSpeed.size()) ? moveSpeed[aniIndex] : 0.f;
    if (speed > 0) enemy.DoAnimationOffset(current, speed);
    if (!enemy.PathEndAnimationEnds()) return;
    // The position lives in this object, so two enemies sharing it would advance each other's
    // clips. With two clips, going from 0 to 1 restarts the timing, and going from 1 to 2 starts
    // the chase in the same step.
    ++aniIndex;
    enemy.pathEndAniStarted = false;
    if (aniIndex < AniCount())
        enemy.pathEndTime = engine::Time::time();
    else
        enemy.SetState(Enemy::CATCHING_STATE, true);
}

}  // namespace Rotmarch
