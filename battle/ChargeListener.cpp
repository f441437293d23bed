/*
 * Reports an animator state to its owner through two callbacks, one for whether the state is
 * active and one for its progress. SetDelegate replaces both together and has to run before the
 * state is entered.
 */
#include "battle/ChargeListener.h"

#include <algorithm>
#include <utility>

#include "engine/anim/Animator.h"
#include "engine/core/FieldTraits.h"

namespace Rotmarch {

ENGINE_REGISTER_BEHAVIOUR(ChargeListener)

void ChargeListener::Describe(engine::Describer& d) {
    engine::StateMachineBehaviour::Describe(d);
}

void ChargeListener::SetDelegate(BoolParamDelagate isInCharge, FloatParamDelegate chargePercent) {
    SetPlayerIsInCharge = std::move(isInCharge);
    SetChargePercent = std::move(chargePercent);
}

void ChargeListener::OnStateEnter(engine::Animator*, const engine::AnimatorStateInfo&, int) {
    InvokeCallback(SetPlayerIsInCharge, true);
}

// A normalised time of 0.4 is reported as 0.4, and 1.3 as 1.
void ChargeListener::OnStateUpdate(engine::Animator*, const engine::AnimatorStateInfo& stateInfo, int) {
    // A reload held at its end (or looping) runs past 1; the bar stops full.
    InvokeCallback(SetChargePercent, std::clamp(stateInfo.normalizedTime, 0.f, 1.f));
}

// No closing percentage is sent on leaving.
void ChargeListener::OnStateExit(engine::Animator*, const engine::AnimatorStateInfo&, int) {
    InvokeCallback(SetPlayerIsInCharge, false);
}

}  // namespace Rotmarch
