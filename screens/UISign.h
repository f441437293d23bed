#pragma once
// The seven-day sign-in screen. While a day's reward waits to be claimed the close button is
// hidden, and the back key never closes the screen: the player claims first, then leaves.
#include <array>
#include <vector>

#include "engine/core/Object.h"
#include "screens/BaseUI.h"

namespace engine {
class GameObject;
}

namespace Rotmarch {

class DayReward;

class UISign : public BaseUI {
    ENGINE_COMPONENT(UISign)
public:
    static void Describe(engine::Describer& d);

    static constexpr int kDays = 7;

    // --- set on the template ---
    std::array<engine::Ref<DayReward>, kDays> days;
    engine::Ref<engine::GameObject> btnclose;

    void Awake() override;
    // Does nothing.
    void RefreshPage(const std::vector<int>& param) override;
    // Does nothing: the back key never closes the sign-in.
    void OnKeyBackPressed() override;
    // The close button: click sound, close.
    void OnBackPressed();
    // Closes without a sound.
    void OnClickGet();
};

}  // namespace Rotmarch
