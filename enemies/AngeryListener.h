#pragma once
// On the rage state: entering starts the enemy's rage animation; leaving after a full
// play ends it.
#include "enemies/BaseListener.h"

namespace Rotmarch {

class AngeryListener : public BaseListener {
    ENGINE_BEHAVIOUR(AngeryListener)
public:
    static void Describe(engine::Describer& d);

    void OnStateEnter(engine::Animator* animator, const engine::AnimatorStateInfo& stateInfo,
                      int layerIndex) override;
    void OnStateExit(engine::Animator* animator, const engine::AnimatorStateInfo& stateInfo,
                     int layerIndex) override;
};

}  // namespace Rotmarch
