#pragma once
// On the character model next to its Animator: the clips' events call these methods by name and
// they pass the moment on to the player. Until the player is set, every event is ignored.
#include "battle/PlayerAnimationEvents.h"
#include "engine/core/Component.h"

namespace Rotmarch {

class PlayerAnimatorEventListener : public engine::Component {
    ENGINE_COMPONENT(PlayerAnimatorEventListener)
public:
    static void Describe(engine::Describer& d);

    // Set by the player for each battle (see PlayerAnimationEvents for its lifetime).
    PlayerAnimationEvents* player = nullptr;

    void OnPlayerFireKeyFrame();
    void OnPlayerChargeOver();
    void OnPlayerChangeGunKeyFrame();
};

}  // namespace Rotmarch
