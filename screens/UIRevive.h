#pragma once
// The revive offer after the player (or the defended person) died: a countdown on game time and
// a revive for 3 diamonds or for a rewarded video. When the countdown runs out the level is lost;
// it waits while a rewarded video is being decided on or watched.
#include <vector>

#include "engine/core/Object.h"
#include "screens/BaseUI.h"

namespace engine {
class Text;
}

namespace Rotmarch {

class UIRevive : public BaseUI {
    ENGINE_COMPONENT(UIRevive)
public:
    static void Describe(engine::Describer& d);

    static constexpr int kDiamondPrice = 3;
    static constexpr const char* kDialogText = "观看视频可以复活";

    float delay = 5.f;  // seconds left
    engine::Ref<engine::Text> time;
    bool isStarted = true;  // the countdown runs

    void RefreshPage(const std::vector<int>& param) override;
    // Does nothing (and keeps the key from the screens below).
    void OnKeyBackPressed() override;
    bool StopsPlay() const override { return true; }

    void OnDiamondRevivePressed();
    void OnADRevivePressed();

    void Update() override;

private:
    // Revives, closes the offer and gives control back.
    void Revive();
    // The countdown ran out: closes the offer and loses the level.
    void Expire();
};

}  // namespace Rotmarch
