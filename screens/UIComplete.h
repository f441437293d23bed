#pragma once
// The level-won screen: pays the level reward plus the kill and headshot bonus as soon as it
// opens (so leaving the game on this screen keeps the reward), records story progress and the
// day's task, offers to double the payment for a rewarded video, and returns to the menu.
#include <string>
#include <vector>

#include "core/Delegates.h"
#include "engine/core/Object.h"
#include "screens/BaseUI.h"

namespace engine {
class Text;
}

namespace Rotmarch {

// Switches screen input off and fades to black at the fader's current speed; when black, runs
// whenBlack (may be empty), then loads the menu "Main" through the "loading" scene. Without a
// fader everything happens at once.
void FadeOutToMenu(NoneParamDelegate whenBlack);

class UIComplete : public BaseUI {
    ENGINE_COMPONENT(UIComplete)
public:
    static void Describe(engine::Describer& d);

    // The rewarded-video id of the double payment.
    static constexpr int kVideoDouble = -4;
    static constexpr const char* kDialogText = "观看视频获取奖励";

    engine::Ref<engine::Text> levelNum;       // level reward
    engine::Ref<engine::Text> levelKill;      // kill bonus
    engine::Ref<engine::Text> levelHeadShot;  // headshot bonus
    engine::Ref<engine::Text> levelTotal;     // sum
    int totalNum = 0;                         // the cash paid

    // The level reward of the selected level: |reward| of its record; for reward and defend levels
    // (ids above 1000) twice that of the highest open story level. 0 (one log line) without a record.
    static int LevelReward(int selectLevel);

    void RefreshPage(const std::vector<int>& param) override;
    // Same as Continue.
    void OnKeyBackPressed() override;
    bool StopsPlay() const override { return true; }

    void OnContinuePressed();
    // Asks for a rewarded video (through the confirmation dialog); when it is granted, pays the
    // total once more and leaves for the menu.
    void OnDoublePressed();

    // True once Continue or Double has started the way back to the menu.
    bool leaving() const { return leaving_; }
    bool doubled() const { return doubled_; }

    void Awake() override;

private:
    void OnDoubleGranted();

    bool paid_ = false;
    bool doubled_ = false;
    bool leaving_ = false;
};

}  // namespace Rotmarch
