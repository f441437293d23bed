#pragma once
// One task row of the daily screen: the task's energy, name, description and today's count
// against its target, a go button that takes the player where the task is done, and the done
// mark once the target is reached.
#include <string>

#include "core/DailyTask.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Button;
class GameObject;
class Text;
}  // namespace engine

namespace Rotmarch {

class UIDaily;

class DailyItemInfo : public engine::Component {
    ENGINE_COMPONENT(DailyItemInfo)
public:
    static void Describe(engine::Describer& d);

    // Level ids the go buttons pick at random per mode: [first, last].
    static constexpr int kEndlessLevels[] = {2000, 2001};
    static constexpr int kDefendLevels[] = {3000, 3003};
    static constexpr int kRewardLevels[] = {1001, 1007};
    // The last open story level from which each mode's go button starts it.
    static constexpr int kEndlessOpenLevel = 8;
    static constexpr int kDefendOpenLevel = 6;
    static constexpr int kRewardOpenLevel = 4;
    static constexpr const char* kEndlessLockedTip = "完成 生涯7 解锁不死竞技场.";
    static constexpr const char* kDefendLockedTip = "完成 生涯5 解锁防御战.";
    static constexpr const char* kRewardLockedTip = "完成 生涯3 解锁赏金任务.";
    static constexpr const char* kRewardNotReadyTip = "没有可用的赏金任务，请稍后再试。";
    // The weapon screen swaps in behind fades of this length.
    static constexpr float kSwapFade = 0.3f;

    // --- set on the template ---
    engine::Ref<engine::Text> enegeryNum;
    engine::Ref<engine::Text> taskName;
    engine::Ref<engine::Text> taskDesc;
    engine::Ref<engine::Text> numOfTimes;
    engine::Ref<engine::Button> btnGo;
    engine::Ref<engine::GameObject> complete;
    DailyTask type = DailyTask::NORMAL_LEVEL;
    std::string _taskName;
    std::string _taskDesc;

    // --- state ---
    int maxNum = 0;
    int _enegeryNum = 0;
    engine::Ref<UIDaily> ui;
    bool isComplete = false;

    // Fills the row from today's count of its task.
    void Init(UIDaily* daily);
    // The go button.
    void OnGoPressed();

    // Whether the row ever offers a go button (tasks that are done anywhere have none).
    static bool HasGoButton(DailyTask task);

private:
    void StartLevel(int levelId);
    void SwapToWeaponScreen();
    void Tip(const char* text);
};

}  // namespace Rotmarch
