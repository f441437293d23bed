/*
 * Turns entering and leaving an animator state into true and false on one stored callback.
 * SetDelegate has to run before the state is entered, or that entry does not reach the owner.
 */
#include "battle/ChangeGunListener.h"

#include <utility>

#include "engine/core/FieldTraits.h"

namespace Rotmarch {

ENGINE_REGISTER_BEHAVIOUR(ChangeGunListener)

void ChangeGunListener::Describe(engine::Describer& d) {
    engine::StateMachineBehaviour::Describe(d);
}

void ChangeGunListener::SetDelegate(BoolParamDelagate callback) {
    SetPlayerIsChangeGun = std::move(callback);
}

void ChangeGunListener::OnStateEnter(engine::Animator*, const engine::AnimatorStateInfo&, int) {
    InvokeCallback(SetPlayerIsChangeGun, true);
}

void ChangeGunListener::OnStateExit(engine::Animator*, const engine::AnimatorStateInfo&, int) {
    InvokeCallback(SetPlayerIsChangeGun, false);
}

}  // namespace Rotmarch
