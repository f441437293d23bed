/*
 * Tells the bound enemy that its wake-up animation is over, and does nothing while no enemy is
 * bound.
 */
#include "enemies/WakeUpListener.h"

#include "enemies/Enemy.h"
#include "engine/core/FieldTraits.h"

namespace Rotmarch {

ENGINE_REGISTER_BEHAVIOUR(WakeUpListener)

void WakeUpListener::Describe(engine::Describer& d) {
    BaseListener::Describe(d);
}

void WakeUpListener::OnStateExit(engine::Animator*, const engine::AnimatorStateInfo&, int) {
    if (enemy) enemy->SetAnimationEnd(E_ANIMATION::WAKEUP);
}

}  // namespace Rotmarch
