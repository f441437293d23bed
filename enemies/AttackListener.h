#pragma once
// On the attack state: leaving it ends the enemy's attack animation. The self-destructing
// kind stays in its attack state after the blast, so for it the end is reported once per entry
// as soon as the clip has played through.
#include "enemies/BaseListener.h"

namespace Rotmarch {

class AttackListener : public BaseListener {
    ENGINE_BEHAVIOUR(AttackListener)
public:
    static void Describe(engine::Describer& d);

    // Set once the early end has been reported for the current entry.
    bool playAnimationOver = false;

    void OnStateEnter(engine::Animator* animator, const engine::AnimatorStateInfo& stateInfo,
                      int layerIndex) override;
    void OnStateUpdate(engine::Animator* animator, const engine::AnimatorStateInfo& stateInfo,
                       int layerIndex) override;
    void OnStateExit(engine::Animator* animator, const engine::AnimatorStateInfo& stateInfo,
                     int layerIndex) override;
};

}  // namespace Rotmarch
