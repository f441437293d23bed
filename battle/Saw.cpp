#include "battle/Saw.h"

#include "core/GameConfig.h"

namespace Rotmarch {

void Saw::LoadConfig(const GameConfig& config, GameMode mode) {
    TakeOwnConfig(config, mode, true);
}

}  // namespace Rotmarch
