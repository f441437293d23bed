/*
 * Supplies the reactions a state inherits unless it overrides them: an empty per-frame step, and a
 * hit that ends in death, a stagger or nothing.
 */
#include "battle/PlayerState.h"

#include "battle/Player.h"
#include "battle/Weapon.h"

namespace Rotmarch {

void PlayerState::NextState(Player&, float) {}

void PlayerState::OnHit(Player& player, float) {
    Weapon* weapon = player.GetWeapon();
    if (player.GetHp() <= 0.f) {
        if (weapon) weapon->StopFire();
        player.OnDead();
        player.SetState(Player::DEAD_STATE);
        player.SetCanCountTime(false);
        return;
    }
    if (player.CouldGetAnotherHit()) {
        player.CreateScreenBlood(1.f);
        // A held saw keeps running through a hit: the blood shows, but neither the weapon nor the
        // current state is interrupted.
        if (!weapon || weapon->GetWeaponType() != WeaponType::Saw) {
            if (weapon) weapon->StopFire();
            player.SetState(Player::GOTHIT_STATE);
        }
    }
}

}  // namespace Rotmarch
