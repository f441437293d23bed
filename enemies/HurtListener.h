#pragma once
// On the hurt state: entering starts the enemy's hurt animation; leaving after a full play
// ends it. A flinch cut short by a new hit leaves the flag for the next flinch to clear.
#include "enemies/BaseListener.h"

namespace Rotmarch {

class HurtListener : public BaseListener {
    ENGINE_BEHAVIOUR(HurtListener)
public:
    static void Describe(engine::Describer& d);

    void OnStateEnter(engine::Animator* animator, const engine::AnimatorStateInfo& stateInfo,
                      int layerIndex) override;
    void OnStateExit(engine::Animator* animator, const engine::AnimatorStateInfo& stateInfo,
                     int layerIndex) override;
};

}  // namespace Rotmarch
