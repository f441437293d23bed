#include "battle/PlayerAnimatorEventListener.h"

#include "engine/core/FieldTraits.h"

namespace Rotmarch {

ENGINE_REGISTER_COMPONENT(PlayerAnimatorEventListener)

void PlayerAnimatorEventListener::Describe(engine::Describer& d) {
    engine::Component::Describe(d);
    d.Method("OnPlayerFireKeyFrame", &PlayerAnimatorEventListener::OnPlayerFireKeyFrame);
    d.Method("OnPlayerChargeOver", &PlayerAnimatorEventListener::OnPlayerChargeOver);
    d.Method("OnPlayerChangeGunKeyFrame", &PlayerAnimatorEventListener::OnPlayerChangeGunKeyFrame);
}

void PlayerAnimatorEventListener::OnPlayerFireKeyFrame() {
    if (player) player->Fire(0);
}

// A character on screen before the battle set it up (a preview) plays its clips too, so the
// reload and change events are ignored without a player rather than failing.
void PlayerAnimatorEventListener::OnPlayerChargeOver() {
    if (player) player->PlayerChargeOver();
}

void PlayerAnimatorEventListener::OnPlayerChangeGunKeyFrame() {
    if (player) player->DoChangeGun();
}

}  // namespace Rotmarch
