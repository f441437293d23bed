/*
 * Collects reached achievements and times how long one is shown. Awake routes the achievement
 * system's pushes to the current instance, which stacks a copy of each group; JudgeStackIsEmpty
 * takes one off and starts the countdown that Update runs.
 */
#include "screens/AchievementUIPop.h"

#include "core/AchievementSystem.h"
#include "engine/core/FieldTraits.h"
#include "engine/core/Time.h"

namespace Rotmarch {

ENGINE_REGISTER_COMPONENT(AchievementUIPop)

AchievementUIPop* AchievementUIPop::instance = nullptr;

void AchievementUIPop::Describe(engine::Describer& d) {
    Component::Describe(d);
    d.Field("showDuration", &AchievementUIPop::showDuration);
}

void AchievementUIPop::Awake() {
    instance = this;
    // The system pushes to whichever pop-up is the current one, so a destroyed one is never reached.
    AchievementSystem::Instance().pushPopUp = [](AchievementGroup* group) {
        if (instance && group) instance->AddItemToStack(*group);
    };
}

void AchievementUIPop::OnDestroy() {
    // An older pop-up destroyed after a newer one was created must not clear the newer one's
    // registration.
    if (instance == this) instance = nullptr;
}

void AchievementUIPop::AddItemToStack(const AchievementGroup& group) {
    achieveUIPool.push_back(group);
}

void AchievementUIPop::JudgeStackIsEmpty() {
    if (achieveUIPool.empty()) return;
    achieveItem = achieveUIPool.back();
    achieveUIPool.pop_back();
    showAchieve = true;
}

void AchievementUIPop::Update() {
    if (!showAchieve) return;
    showDuration -= engine::Time::deltaTime();
    if (showDuration <= 0) {
        // Refilled on expiry, so the next showing starts with the full time.
        showDuration = kShowSeconds;
        showAchieve = false;
    }
}

}  // namespace Rotmarch
