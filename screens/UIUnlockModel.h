#pragma once
// The notice that a mode has just been unlocked: the mode's picture and its fixed text.
#include <array>
#include <string_view>
#include <vector>

#include "engine/core/Object.h"
#include "screens/BaseUI.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace Rotmarch {

class UIUnlockModel : public BaseUI {
    ENGINE_COMPONENT(UIUnlockModel)
public:
    static void Describe(engine::Describer& d);

    // By mode value − 1 (REWARD, DEFEND, ENDLESS).
    static constexpr std::array<std::string_view, 3> kTexts = {"BOUNTY TASK  UNLOCK", "DEFENSE  UNLOCK",
                                                               "UNDEAD ARENA  UNLOCK"};

    engine::Ref<engine::Image> iconImage;
    engine::Ref<engine::Text> centerTxt;

    // [0] the unlocked mode, 1..3. Anything else has nothing to announce: one log line, and the
    // notice closes again.
    void RefreshPage(const std::vector<int>& param) override;
    // Same as Get.
    void OnKeyBackPressed() override;

    void OnClickGet();
    void OnBackPressed();
};

}  // namespace Rotmarch
