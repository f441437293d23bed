#include "battle/Sniper.h"

#include "core/GameConfig.h"

namespace Rotmarch {

void Sniper::LoadConfig(const GameConfig& config, GameMode mode) {
    Weapon::LoadConfig(config, mode);
    const WeaponConfig* c = config.GetWeaponConfig(Name);
    if (!c) return;
    TakeConfiguredValues(*c, false);
    flySpeed = c->flySpeed;
}

}  // namespace Rotmarch
