#include "enemies/HurtListener.h"

#include "enemies/Enemy.h"
#include "engine/anim/Animator.h"
#include "engine/core/FieldTraits.h"

namespace Rotmarch {

ENGINE_REGISTER_BEHAVIOUR(HurtListener)

void HurtListener::Describe(engine::Describer& d) {
    BaseListener::Describe(d);
}

void HurtListener::OnStateEnter(engine::Animator*, const engine::AnimatorStateInfo&, int) {
    if (enemy) enemy->SetAnimationStart(E_ANIMATION::HURT);
}

void HurtListener::OnStateExit(engine::Animator*, const engine::AnimatorStateInfo& stateInfo, int) {
    // Cut short by a new flinch: that one's full play ends the flag.
    if (enemy && stateInfo.normalizedTime >= 1.f) enemy->SetAnimationEnd(E_ANIMATION::HURT);
}

}  // namespace Rotmarch
