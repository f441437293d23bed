#include "enemies/AttackListener.h"

#include "core/EnemyType.h"
#include "enemies/Enemy.h"
#include "engine/anim/Animator.h"
#include "engine/core/FieldTraits.h"

namespace Rotmarch {

ENGINE_REGISTER_BEHAVIOUR(AttackListener)

void AttackListener::Describe(engine::Describer& d) {
    BaseListener::Describe(d);
}

// The behaviour lives as long as the pooled object's animator, so the early report is re-armed on
// every entry; otherwise a recycled self-destructing enemy would never report its attack's end.
void AttackListener::OnStateEnter(engine::Animator*, const engine::AnimatorStateInfo&, int) {
    playAnimationOver = false;
}

void AttackListener::OnStateUpdate(engine::Animator*, const engine::AnimatorStateInfo& stateInfo, int) {
    if (!enemy || enemy->enemyType != EnemyType::E_ZIBAO) return;
    if (stateInfo.normalizedTime >= 1.f && !playAnimationOver) {
        playAnimationOver = true;
        enemy->SetAnimationEnd(E_ANIMATION::ATTACK);
    }
}

void AttackListener::OnStateExit(engine::Animator*, const engine::AnimatorStateInfo&, int) {
    if (enemy) enemy->SetAnimationEnd(E_ANIMATION::ATTACK);
}

}  // namespace Rotmarch
