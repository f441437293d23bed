/*
 * Passes the state's exit on to the bound enemy, even when the clip was cut short, unlike
 * AngeryListener.
 */
#include "enemies/ComeOutListener.h"

#include "enemies/Enemy.h"
#include "engine/core/FieldTraits.h"

namespace Rotmarch {

ENGINE_REGISTER_BEHAVIOUR(ComeOutListener)

void ComeOutListener::Describe(engine::Describer& d) {
    BaseListener::Describe(d);
}

void ComeOutListener::OnStateExit(engine::Animator*, const engine::AnimatorStateInfo&, int) {
    if (enemy) enemy->SetAnimationEnd(E_ANIMATION::COMEOUT);
}

}  // namespace Rotmarch
