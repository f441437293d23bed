#include "battle/ShotGun.h"

#include "core/GameConfig.h"

namespace Rotmarch {

void ShotGun::LoadConfig(const GameConfig& config, GameMode mode) {
    LoadLiveKindConfig(config, mode);
}

}  // namespace Rotmarch
