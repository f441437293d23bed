/*
 * Maps each achievement kind to its exact enumerator name. The text must stay unchanged, because
 * stored keys are built from it and a new spelling would no longer find the old values.
 */
#include "core/AchievementType.h"

namespace Rotmarch {

std::string AchievementTypeName(AchievementType type) {
    switch (type) {
        case AchievementType::Achievement_KillZombie:
            return "Achievement_KillZombie";
        case AchievementType::Achievement_GetCoin:
            return "Achievement_GetCoin";
        case AchievementType::Achievement_GetDiamond:
            return "Achievement_GetDiamond";
        case AchievementType::Achievement_HighestLevel:
            return "Achievement_HighestLevel";
        case AchievementType::Achievement_OwnGuns:
            return "Achievement_OwnGuns";
        case AchievementType::Achievement_LoginCount:
            return "Achievement_LoginCount";
        case AchievementType::Achievement_UpgradeGunCount:
            return "Achievement_UpgradeGunCount";
        case AchievementType::Achievement_HeadShotCount:
            return "Achievement_HeadShotCount";
    }
    // Reached only by a value cast from outside the enum, so 12 gives "12".
    return std::to_string(static_cast<int>(type));
}

}  // namespace Rotmarch
