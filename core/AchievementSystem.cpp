/*
 * Decides when a tier is reached, announced and claimed. Each kind has two separate positions in
 * the stored settings: currentIndex moves on with a claim, showIndex with an announcement, so a
 * later tier can be announced while an earlier one is still unclaimed.
 */
#include "core/AchievementSystem.h"

#include <memory>

#include "core/AchievementGroup.h"
#include "core/AchievementInfoManager.h"
#include "core/Singleton.h"

namespace Rotmarch {

namespace {
std::unique_ptr<AchievementSystem>& Held() {
    static std::unique_ptr<AchievementSystem> held;
    return held;
}
const bool kRegistered = [] {
    // The reset destroys the object, so references from Instance must not be kept across it.
    SingletonRegistry::Register([] { Held().reset(); });
    return true;
}();

// Gives null without a manager or without a group for the kind; both callers then do nothing.
AchievementGroup* GroupOf(AchievementType type) {
    AchievementInfoManager* mgr = AchievementInfoManager::Instance();
    return mgr ? mgr->GetAchieveGroup(type) : nullptr;
}
}  // namespace

AchievementSystem& AchievementSystem::Instance() {
    // The private constructor rules out std::make_unique.
    if (!Held()) Held().reset(new AchievementSystem());
    return *Held();
}

// Reaches one tier at a time. With thresholds 10 and 50, the number 60 marks the first; the second
// needs another call after OnReceive has cleared the flag.
void AchievementSystem::CalculateAchievement(AchievementType type, double number) {
    AchievementGroup* group = GroupOf(type);
    if (!group || group->isComplete()) return;
    // A stored tier beyond the configuration's last has nothing to reach.
    const AchievementItem* tier = group->Tier(group->currentIndex());
    if (tier && number >= tier->Count) {
        group->SetIsComplete(true);
        isShow = true;
    }
}

void AchievementSystem::AchievementPopUI(AchievementType type, double number) {
    AchievementGroup* group = GroupOf(type);
    if (!group) return;
    const int show = group->showIndex();
    const AchievementItem* tier = group->Tier(show);
    if (show <= group->totalProcess && tier && number >= tier->Count) {
        if (pushPopUp) pushPopUp(group);
        // Moves on even when no pop-up is installed, so that tier is not announced later.
        group->SetShowIndex(show + 1);
    }
}

// Neither flag is tested here, so the caller must claim only a tier that is reached and unclaimed.
void AchievementSystem::OnReceive(AchievementGroup& group) {
    if (group.currentIndex() > group.totalProcess) return;
    const int next = group.currentIndex() + 1;
    // With totalProcess 2 and the index at 2, next is 3: the index stays at 2 and both flags stay
    // true, which stops CalculateAchievement for this kind.
    if (next > group.totalProcess) {
        group.SetCurrentIndex(group.totalProcess);
        if (const AchievementItem* last = group.Tier(group.totalProcess)) group.nextItem = *last;
        group.SetIsReceive(true);
        group.SetIsComplete(true);
        return;
    }
    group.SetCurrentIndex(next);
    if (const AchievementItem* tier = group.Tier(next)) group.nextItem = *tier;
    group.SetIsReceive(false);
    group.SetIsComplete(false);
    isShow = false;
}

}  // namespace Rotmarch
