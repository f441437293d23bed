#pragma once
// The reward popup: the cash, diamonds and gun just given. Opened only through
// UIMgr::ShowUIGetReward, which hands it the three values instead of a parameter array.
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "screens/BaseUI.h"

namespace engine {
class Text;
}

namespace Rotmarch {

class UIGetReward : public BaseUI {
    ENGINE_COMPONENT(UIGetReward)
public:
    static void Describe(engine::Describer& d);

    engine::Ref<engine::Text> cashText;
    engine::Ref<engine::Text> diaText;
    engine::Ref<engine::Text> gunText;

    int cashNum = 0;
    int diaNum = 0;
    std::string gunName;

    // Fills the popup, then refreshes it with an empty array.
    void Init(int cash, int dia, const std::string& gun);
    void RefreshPage(const std::vector<int>& param) override;
    void OnKeyBackPressed() override { OnGetBtnPressed(); }
    void OnGetBtnPressed();
};

}  // namespace Rotmarch
