#pragma once
// The achievement announcement: keeps a stack of the kinds whose tier was reached and a 5-second
// showing timer. It draws nothing of its own. The last one created is the one the achievement
// system pushes to.
#include <vector>

#include "core/AchievementGroup.h"
#include "engine/core/Component.h"

namespace Rotmarch {

class AchievementUIPop : public engine::Component {
    ENGINE_COMPONENT(AchievementUIPop)
public:
    static void Describe(engine::Describer& d);

    static constexpr float kShowSeconds = 5.f;

    static AchievementUIPop* instance;

    std::vector<AchievementGroup> achieveUIPool;  // a stack: the newest last
    bool showAchieve = false;
    float showDuration = kShowSeconds;
    AchievementGroup achieveItem{AchievementInfo{}};

    void AddItemToStack(const AchievementGroup& group);
    // Takes the newest kind off the stack to show it; nothing when the stack is empty.
    void JudgeStackIsEmpty();
    bool IsStackEmpty() const { return achieveUIPool.empty(); }
    void PopStack() {}

    void Awake() override;
    void Update() override;
    void OnDestroy() override;
};

}  // namespace Rotmarch
