#pragma once
// Moves an achievement kind through its tiers: reached when the progress number meets the current
// tier's threshold, then (after the screen paid the reward) the next tier, until the last tier
// stays reached and claimed for good. One object per process.
#include <functional>

#include "core/AchievementType.h"

namespace Rotmarch {

class AchievementGroup;

class AchievementSystem {
public:
    static AchievementSystem& Instance();

    bool isShow = false;
    // The achievement pop-up's AddItemToStack; the pop-up installs it. Empty: nothing is announced.
    std::function<void(AchievementGroup*)> pushPopUp;

    void CalculateAchievement(AchievementType type, double number);
    void AchievementPopUI(AchievementType type, double number);
    // The claim of the group's current tier.
    void OnReceive(AchievementGroup& group);

private:
    AchievementSystem() = default;
};

}  // namespace Rotmarch
