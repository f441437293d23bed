#pragma once
// Behaviour of the player's change-gun state: tells the player while the change animation plays.
#include "core/Delegates.h"
#include "engine/anim/StateMachineBehaviour.h"

namespace Rotmarch {

class ChangeGunListener : public engine::StateMachineBehaviour {
    ENGINE_BEHAVIOUR(ChangeGunListener)
public:
    static void Describe(engine::Describer& d);

    BoolParamDelagate SetPlayerIsChangeGun;

    void SetDelegate(BoolParamDelagate callback);

    // Entering: true; leaving: false.
    void OnStateEnter(engine::Animator* animator, const engine::AnimatorStateInfo& stateInfo,
                      int layerIndex) override;
    void OnStateExit(engine::Animator* animator, const engine::AnimatorStateInfo& stateInfo,
                     int layerIndex) override;
};

}  // namespace Rotmarch
