#pragma once
// The reward popup: a tile for each of the cash, diamonds and gun just given, side by side in the
// middle of the panel. Opened only through UIMgr::ShowUIGetReward, which hands it the three
// values instead of a parameter array.
#include <array>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "screens/BaseUI.h"

namespace engine {
class Image;
class RectTransform;
class Text;
}  // namespace engine

namespace Rotmarch {

class UIGetReward : public BaseUI {
    ENGINE_COMPONENT(UIGetReward)
public:
    static void Describe(engine::Describer& d);

    // The anchored x of tile i when n tiles show: itemPos[n - 1][i].
    static constexpr std::array<std::array<int, 3>, 3> itemPos = {
        {{0, 0, 0}, {-120, 120, 0}, {-190, 0, 190}}};

    engine::Ref<engine::RectTransform> cashItem;
    engine::Ref<engine::RectTransform> diaItem;
    engine::Ref<engine::RectTransform> gunItem;
    engine::Ref<engine::Text> cashText;
    engine::Ref<engine::Text> diaText;
    engine::Ref<engine::Text> gunText;
    engine::Ref<engine::Image> gunSprite;

    int cashNum = 0;
    int diaNum = 0;
    std::string gunName;
    // The tiles shown, left to right.
    std::vector<engine::RectTransform*> showItem;

    // Fills the popup, then refreshes it with an empty array.
    void Init(int cash, int dia, const std::string& gun);
    void RefreshPage(const std::vector<int>& param) override;
    void OnKeyBackPressed() override { OnGetBtnPressed(); }
    void OnGetBtnPressed();
};

}  // namespace Rotmarch
