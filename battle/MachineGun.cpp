#include "battle/MachineGun.h"

#include "core/GameConfig.h"

namespace Rotmarch {

void MachineGun::LoadConfig(const GameConfig& config, GameMode mode) {
    Weapon::LoadConfig(config, mode);
    const WeaponConfig* c = config.GetWeaponConfig(Name);
    if (!c) return;
    TakeConfiguredValues(*c, false);
}

}  // namespace Rotmarch
