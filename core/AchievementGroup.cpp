/*
 * Keeps one achievement's progress in the engine's Prefs, beside the tier list it is built with.
 * Getters and setters build their key from the type's name and go to Prefs on each call, so no
 * copy is held here and two groups of one type share their progress. A key not yet stored reads as
 * 0 or false.
 */
#include "core/AchievementGroup.h"

#include <utility>

#include "engine/core/Prefs.h"

namespace Rotmarch {

AchievementGroup::AchievementGroup(AchievementInfo info) : achievementInfo(std::move(info)) {}

// The bare name is the key, so changing the text AchievementTypeName gives for a type would make
// its stored progress read as 0.
std::string AchievementGroup::CurrentIndexKey(AchievementType type) {
    return AchievementTypeName(type);
}
std::string AchievementGroup::IsCompleteKey(AchievementType type) {
    return AchievementTypeName(type) + "_isComplete";
}
std::string AchievementGroup::IsReceiveKey(AchievementType type) {
    const std::string t = AchievementTypeName(type);
    return t + t;  // the name twice, nothing between: stored progress depends on it
}
std::string AchievementGroup::ShowIndexKey(AchievementType type) {
    return AchievementTypeName(type) + "_isShow";
}
std::string AchievementGroup::TempShowIndexKey(AchievementType type) {
    return AchievementTypeName(type) + "_tempShowIndex";
}

// With three tiers, 0 to 2 give a pointer into this group's own list; -1 and 3 give null.
const AchievementItem* AchievementGroup::Tier(int i) const {
    const auto& items = achievementInfo.AchiItems;
    return i >= 0 && static_cast<size_t>(i) < items.size() ? &items[static_cast<size_t>(i)] : nullptr;
}

int AchievementGroup::currentIndex() const {
    return engine::Prefs::GetInt(CurrentIndexKey(type()), 0);
}
// Stored unchecked, even when no tier has that index.
void AchievementGroup::SetCurrentIndex(int v) {
    engine::Prefs::SetInt(CurrentIndexKey(type()), v);
}
// Only a stored 1 counts as true.
bool AchievementGroup::isComplete() const {
    return engine::Prefs::GetInt(IsCompleteKey(type()), 0) == 1;
}
void AchievementGroup::SetIsComplete(bool v) {
    engine::Prefs::SetInt(IsCompleteKey(type()), v ? 1 : 0);
}
bool AchievementGroup::isReceive() const {
    return engine::Prefs::GetInt(IsReceiveKey(type()), 0) == 1;
}
void AchievementGroup::SetIsReceive(bool v) {
    engine::Prefs::SetInt(IsReceiveKey(type()), v ? 1 : 0);
}
int AchievementGroup::showIndex() const {
    return engine::Prefs::GetInt(ShowIndexKey(type()), 0);
}
void AchievementGroup::SetShowIndex(int v) {
    engine::Prefs::SetInt(ShowIndexKey(type()), v);
}
int AchievementGroup::tempShowIndex() const {
    return engine::Prefs::GetInt(TempShowIndexKey(type()), 0);
}
void AchievementGroup::SetTempShowIndex(int v) {
    engine::Prefs::SetInt(TempShowIndexKey(type()), v);
}

}  // namespace Rotmarch
