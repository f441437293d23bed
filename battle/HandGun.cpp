#include "battle/HandGun.h"

#include "core/GameConfig.h"

namespace Rotmarch {

void HandGun::LoadConfig(const GameConfig& config, GameMode mode) {
    LoadLiveKindConfig(config, mode);
}

}  // namespace Rotmarch
