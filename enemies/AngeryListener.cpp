#include "enemies/AngeryListener.h"

#include "enemies/Enemy.h"
#include "engine/anim/Animator.h"
#include "engine/core/FieldTraits.h"

namespace Rotmarch {

ENGINE_REGISTER_BEHAVIOUR(AngeryListener)

void AngeryListener::Describe(engine::Describer& d) {
    BaseListener::Describe(d);
}

void AngeryListener::OnStateEnter(engine::Animator*, const engine::AnimatorStateInfo&, int) {
    if (enemy) enemy->SetAnimationStart(E_ANIMATION::ANGERY);
}

void AngeryListener::OnStateExit(engine::Animator*, const engine::AnimatorStateInfo& stateInfo, int) {
    // Left before its end: the flag stays until a full play.
    if (enemy && stateInfo.normalizedTime >= 1.f) enemy->SetAnimationEnd(E_ANIMATION::ANGERY);
}

}  // namespace Rotmarch
