#include "battle/LaserGun.h"

#include "core/GameConfig.h"

namespace Rotmarch {

void LaserGun::LoadConfig(const GameConfig& config, GameMode mode) {
    if (const WeaponConfig* c = TakeOwnConfig(config, mode, false)) flySpeed = c->flySpeed;
}

}  // namespace Rotmarch
