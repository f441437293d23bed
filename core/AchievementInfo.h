#pragma once
// One achievement kind's configuration: its name, its description format and its tiers in order.
#include <string>
#include <vector>

#include "core/AchievementType.h"

namespace Rotmarch {

// One tier: the threshold the progress number must reach, and the reward pairs ("Coin_100,Diamond_5":
// a name and an amount, every token separated from the next by "_" or ",").
struct AchievementItem {
    double Count = 0;
    std::string Rewards;
    bool operator==(const AchievementItem&) const = default;
};

struct AchievementInfo {
    AchievementType AchiveType = AchievementType::Achievement_KillZombie;
    std::string Name;  // shown with the tier number in Roman numerals
    std::string Desc;  // {0} receives the current tier's Count
    std::vector<AchievementItem> AchiItems;
    bool operator==(const AchievementInfo&) const = default;
};

}  // namespace Rotmarch
