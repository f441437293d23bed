#include "battle/Saw.h"

#include "core/GameConfig.h"

namespace Rotmarch {

void Saw::LoadConfig(const GameConfig& config, GameMode mode) {
    Weapon::LoadConfig(config, mode);
    const WeaponConfig* c = config.GetWeaponConfig(Name);
    if (!c) return;
    TakeConfiguredValues(*c, true);
}

}  // namespace Rotmarch
