#include "battle/RocketLauncher.h"

#include "core/GameConfig.h"

namespace Rotmarch {

void RocketLauncher::LoadConfig(const GameConfig& config, GameMode mode) {
    if (const WeaponConfig* c = TakeOwnConfig(config, mode, false)) rocketFlySpeed = c->flySpeed;
}

}  // namespace Rotmarch
