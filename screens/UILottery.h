#pragma once
// The lottery screen: three reels, each with a free spin while its slot is free, a spin for
// 3 diamonds and a spin after a rewarded video; a ring of blinking lights. While a reel spins its
// slot's buttons are locked and the screen cannot be left.
#include <array>
#include <memory>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "screens/BaseUI.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Sprite;
}  // namespace engine

namespace Rotmarch {

class LotteryItem;

class UILottery : public BaseUI {
    ENGINE_COMPONENT(UILottery)
public:
    static void Describe(engine::Describer& d);

    static constexpr int kSlots = 3;
    static constexpr int kDiamondPrice = 3;
    static constexpr float kLightSeconds = 0.5f;
    static constexpr const char* kVideoText = "观看视频获取奖励";

    // --- set on the template ---
    std::array<engine::Ref<LotteryItem>, kSlots> allLotteryItems;  // by slot
    std::array<engine::Ref<engine::GameObject>, kSlots> freeBtn;
    std::array<engine::Ref<engine::GameObject>, kSlots> diaBtn;
    std::array<engine::Ref<engine::GameObject>, kSlots> adBtn;
    engine::Ref<engine::Button> btnBack;
    std::vector<engine::Ref<engine::Image>> allLights;
    std::shared_ptr<engine::Sprite> on;
    std::shared_ptr<engine::Sprite> off;

    // --- state ---
    int lightCount = 0;
    std::array<int, kSlots> lotteryState{};
    int LotteryNum = 0;  // reels spinning

    // Parameters are ignored; also run after each free spin.
    void RefreshPage(const std::vector<int>& param) override;
    // Nothing while a reel spins; otherwise click sound, close. Also the back button.
    void OnKeyBackPressed() override;

    // --- slot buttons ---
    void OnLotteryItemPressed(int index);
    void OnDiaPressed(int index);
    void OnAdPressed(int index);

    // The reels lock and unlock their slot's buttons (and the back button) around a spin.
    void SetBtnEnable(int index, bool isEnable);

    void Awake() override;

private:
    // The slot's reel when it can take a spin now; null (one log line for a bad slot) otherwise.
    LotteryItem* ReelFor(int index) const;
    // Counts the spin and starts the slot's reel.
    void Spin(LotteryItem* reel, int index);
    engine::Routine Lights();
    bool lightsRunning_ = false;
};

}  // namespace Rotmarch
