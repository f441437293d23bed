#include "battle/HandGun.h"

#include "core/GameConfig.h"

namespace Rotmarch {

void HandGun::LoadConfig(const GameConfig& config, GameMode mode) {
    Weapon::LoadConfig(config, mode);
    const WeaponConfig* c = config.GetWeaponConfig(Name);
    if (!c) return;
    TakeConfiguredValues(*c, true);
    // In defend levels the guns reach four times as far.
    if (mode == GameMode::DEFEND) range *= 4.f;
}

}  // namespace Rotmarch
