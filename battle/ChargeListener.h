#pragma once
// Behaviour of the player's reload state: reports to the player that a reload plays and how far
// it has come (the reload bar).
#include "core/Delegates.h"
#include "engine/anim/StateMachineBehaviour.h"

namespace Rotmarch {

class ChargeListener : public engine::StateMachineBehaviour {
    ENGINE_BEHAVIOUR(ChargeListener)
public:
    static void Describe(engine::Describer& d);

    BoolParamDelagate SetPlayerIsInCharge;
    FloatParamDelegate SetChargePercent;

    void SetDelegate(BoolParamDelagate isInCharge, FloatParamDelegate chargePercent);

    // Entering: true. Every later step: the state's normalised time clamped to 0..1. Leaving: false.
    void OnStateEnter(engine::Animator* animator, const engine::AnimatorStateInfo& stateInfo,
                      int layerIndex) override;
    void OnStateUpdate(engine::Animator* animator, const engine::AnimatorStateInfo& stateInfo,
                       int layerIndex) override;
    void OnStateExit(engine::Animator* animator, const engine::AnimatorStateInfo& stateInfo,
                     int layerIndex) override;
};

}  // namespace Rotmarch
