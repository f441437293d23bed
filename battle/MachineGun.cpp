#include "battle/MachineGun.h"

#include "core/GameConfig.h"

namespace Rotmarch {

void MachineGun::LoadConfig(const GameConfig& config, GameMode mode) {
    TakeOwnConfig(config, mode, false);
}

}  // namespace Rotmarch
