#pragma once
// The achievement kinds. Their names prefix the stored achievement keys, so names and values are
// fixed; there is no value 0.
#include <string>

#include "engine/core/TypeRegistry.h"

namespace Rotmarch {

enum class AchievementType {
    Achievement_KillZombie = 1,
    Achievement_GetCoin = 2,
    Achievement_GetDiamond = 3,
    Achievement_HighestLevel = 4,
    Achievement_OwnGuns = 5,
    Achievement_LoginCount = 6,
    Achievement_UpgradeGunCount = 7,
    Achievement_HeadShotCount = 8,
};
ENGINE_ENUM(AchievementType, {"Achievement_KillZombie", AchievementType::Achievement_KillZombie},
            {"Achievement_GetCoin", AchievementType::Achievement_GetCoin},
            {"Achievement_GetDiamond", AchievementType::Achievement_GetDiamond},
            {"Achievement_HighestLevel", AchievementType::Achievement_HighestLevel},
            {"Achievement_OwnGuns", AchievementType::Achievement_OwnGuns},
            {"Achievement_LoginCount", AchievementType::Achievement_LoginCount},
            {"Achievement_UpgradeGunCount", AchievementType::Achievement_UpgradeGunCount},
            {"Achievement_HeadShotCount", AchievementType::Achievement_HeadShotCount})

// The kind's name ("Achievement_KillZombie"); a value outside the list gives its number as text.
std::string AchievementTypeName(AchievementType type);

}  // namespace Rotmarch
