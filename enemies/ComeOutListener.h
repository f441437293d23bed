#pragma once
// On the come-out state: leaving it ends the enemy's come-out animation.
#include "enemies/BaseListener.h"

namespace Rotmarch {

class ComeOutListener : public BaseListener {
    ENGINE_BEHAVIOUR(ComeOutListener)
public:
    static void Describe(engine::Describer& d);

    void OnStateExit(engine::Animator* animator, const engine::AnimatorStateInfo& stateInfo,
                     int layerIndex) override;
};

}  // namespace Rotmarch
