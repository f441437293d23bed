#pragma once
// The older gift page (nothing opens it): a gun offer or a video offer by its gift index. Its buy
// and video buttons do nothing; the other buttons and the back key close it.
#include <vector>

#include "engine/core/Object.h"
#include "screens/BaseUI.h"

namespace engine {
class GameObject;
}

namespace Rotmarch {

class UIGift : public BaseUI {
    ENGINE_COMPONENT(UIGift)
public:
    static void Describe(engine::Describer& d);

    engine::Ref<engine::GameObject> panelGun;
    engine::Ref<engine::GameObject> panelAD;
    int giftIndex = 0;

    // [0] the gift index: 1 offers the gun, anything else the video.
    void RefreshPage(const std::vector<int>& param) override;
    void OnGunOutPressed();
    void OnGunBuyPressed() {}
    void OnADPressed() {}
    void OnClosePressed();
    void OnKeyBackPressed() override { OnClosePressed(); }
};

}  // namespace Rotmarch
