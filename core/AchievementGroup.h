#pragma once
// One achievement kind's progress through its tiers. The five stored values are read and written
// straight through the stored settings on every access, keyed by the kind's name T:
//   currentIndex  T                  int  index of the current tier
//   isComplete    T + "_isComplete"  int  1 = the current tier is reached
//   isReceive     T + T              int  1 = the current tier's reward is claimed
//   showIndex     T + "_isShow"      int  the next tier to announce by pop-up
//   tempShowIndex T + "_tempShowIndex" int
// A flag reads true only for the stored value 1.
#include <optional>
#include <string>

#include "core/AchievementInfo.h"

namespace Rotmarch {

class AchievementGroup {
public:
    explicit AchievementGroup(AchievementInfo info);

    static std::string CurrentIndexKey(AchievementType type);
    static std::string IsCompleteKey(AchievementType type);
    static std::string IsReceiveKey(AchievementType type);
    static std::string ShowIndexKey(AchievementType type);
    static std::string TempShowIndexKey(AchievementType type);

    int totalProcess = 0;                     // number of tiers - 1
    std::optional<AchievementItem> nextItem;  // the tier shown; none until set
    AchievementInfo achievementInfo;

    AchievementType type() const { return achievementInfo.AchiveType; }
    // The tier at i, or null outside the tiers.
    const AchievementItem* Tier(int i) const;

    int currentIndex() const;
    void SetCurrentIndex(int v);
    bool isComplete() const;
    void SetIsComplete(bool v);
    bool isReceive() const;
    void SetIsReceive(bool v);
    int showIndex() const;
    void SetShowIndex(int v);
    int tempShowIndex() const;
    void SetTempShowIndex(int v);
};

}  // namespace Rotmarch
