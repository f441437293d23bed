#include "battle/RocketLauncher.h"

#include "core/GameConfig.h"

namespace Rotmarch {

void RocketLauncher::LoadConfig(const GameConfig& config, GameMode mode) {
    Weapon::LoadConfig(config, mode);
    const WeaponConfig* c = config.GetWeaponConfig(Name);
    if (!c) return;
    TakeConfiguredValues(*c, false);
    rocketFlySpeed = c->flySpeed;
}

}  // namespace Rotmarch
