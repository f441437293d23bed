#pragma once
// The title screen, the first screen of the menu on the first entry of a process. Its start
// button plays the button's effect, fades to black over 2 s while the advert manager shows its
// loading image, then opens the weapon screen and fades back in; screen input stays off from the
// press until the weapon screen is fully in. It also opens the settings and the achievements.
#include <string_view>
#include <vector>

#include "engine/core/Object.h"
#include "screens/BaseUI.h"

namespace engine {
class GameObject;
}

namespace Rotmarch {

class UICover : public BaseUI {
    ENGINE_COMPONENT(UICover)
public:
    static void Describe(engine::Describer& d);

    // The stored-settings key of the day of the last share (year * 10000 + month * 100 + day).
    static constexpr std::string_view ShareRecorderKey = "ShareRecorderKey";
    static constexpr float kStartFadeSeconds = 2.f;
    static constexpr float kFadeBackSeconds = 0.3f;

    // Shown, and the tween in its children restarted, when the start button is pressed.
    engine::Ref<engine::GameObject> effect;

    // Opening changes nothing on the screen.
    void RefreshPage(const std::vector<int>& param) override;
    // The title ignores the back key (and keeps it from the screens below).
    void OnKeyBackPressed() override;

    void OnStartPressed();
    void OnclickSetting();
    void OnAchieveClick();
    // Sharing is not offered.
    void OnSharePressed();

    // Whether the stored share day is today's local date.
    static bool HasShared();

    bool starting() const { return starting_; }

private:
    bool starting_ = false;
};

}  // namespace Rotmarch
