#include "battle/AssaultRifle.h"

#include "core/GameConfig.h"

namespace Rotmarch {

void AssaultRifle::LoadConfig(const GameConfig& config, GameMode mode) {
    LoadLiveKindConfig(config, mode);
}

}  // namespace Rotmarch
