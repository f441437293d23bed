#pragma once
// The play mode. Its value names are also the keys of the mode-unlock flags in the settings.
#include "engine/core/TypeRegistry.h"

namespace Rotmarch {

enum class GameMode {
    NORMAL = 0,  // story levels
    REWARD = 1,
    DEFEND = 2,
    ENDLESS = 3,
};
ENGINE_ENUM(GameMode, {"NORMAL", GameMode::NORMAL}, {"REWARD", GameMode::REWARD},
            {"DEFEND", GameMode::DEFEND}, {"ENDLESS", GameMode::ENDLESS})

}  // namespace Rotmarch
