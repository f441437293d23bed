#pragma once
// The lucky-box buffs; the player holds at most one.
#include "engine/core/TypeRegistry.h"

namespace Rotmarch {

enum class BuffType : int {
    NONE = -1,
    DOUBLE_DAMAGE = 0,
    INVINCIBLE = 1,
    SCORE = 2,
    ONE_SHOT_KILL = 3,
    INFINITE_BULLET = 4,
};
ENGINE_ENUM(BuffType, {"NONE", BuffType::NONE}, {"DOUBLE_DAMAGE", BuffType::DOUBLE_DAMAGE},
            {"INVINCIBLE", BuffType::INVINCIBLE}, {"SCORE", BuffType::SCORE},
            {"ONE_SHOT_KILL", BuffType::ONE_SHOT_KILL}, {"INFINITE_BULLET", BuffType::INFINITE_BULLET})

}  // namespace Rotmarch
