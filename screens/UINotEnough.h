#pragma once
// The older shortfall prompt (nothing opens it): the same messages as UINeedBuy; its free top-up
// is paid at once without a video, and its shop button opens the shop.
#include <vector>

#include "core/Delegates.h"
#include "core/TipType.h"
#include "engine/core/Object.h"
#include "screens/BaseUI.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

namespace Rotmarch {

class UINotEnough : public BaseUI {
    ENGINE_COMPONENT(UINotEnough)
public:
    static void Describe(engine::Describer& d);

    engine::Ref<engine::GameObject> cashTip;
    engine::Ref<engine::GameObject> diamondTip;
    engine::Ref<engine::GameObject> buyGunTip;
    engine::Ref<engine::Text> btnText1;
    engine::Ref<engine::Text> btnText2;
    int addDiaNum = 2;

    TipType tipType = TipType::CASH;
    NoneParamDelegate ConfirmCallBack;

    // [0] the TipType: CASH, DIAMOND or BUYGUN.
    void RefreshPage(const std::vector<int>& param) override;
    void SetConfirmCallBack(NoneParamDelegate cb);
    void OnAdPressed();
    void OnShopPressed();
    void OnClosePressed();
    void OnKeyBackPressed() override { OnClosePressed(); }

private:
    void Close();
};

}  // namespace Rotmarch
