#pragma once
// On the wake-up state: leaving it ends the enemy's wake-up animation.
#include "enemies/BaseListener.h"

namespace Rotmarch {

class WakeUpListener : public BaseListener {
    ENGINE_BEHAVIOUR(WakeUpListener)
public:
    static void Describe(engine::Describer& d);

    void OnStateExit(engine::Animator* animator, const engine::AnimatorStateInfo& stateInfo,
                     int layerIndex) override;
};

}  // namespace Rotmarch
