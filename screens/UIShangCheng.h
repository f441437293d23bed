#pragma once
// The shop (page UIShop): every offer gives 2 diamonds after a rewarded video, shown in the
// reward popup and saved at once.
#include <vector>

#include "screens/BaseUI.h"

namespace Rotmarch {

class UIShangCheng : public BaseUI {
    ENGINE_COMPONENT(UIShangCheng)
public:
    static void Describe(engine::Describer& d);

    static constexpr int kOfferDiamonds = 2;
    static constexpr const char* kVideoDialog = "观看视频获取奖励";

    void RefreshPage(const std::vector<int>& param) override { (void)param; }
    void OnBuyPressed(int index);
    // The reward of a watched offer video; it does not need the shop to be open still.
    static void OnSuccessCallBack(int index);
    void OnBackPressed();
    void OnKeyBackPressed() override { OnBackPressed(); }
};

}  // namespace Rotmarch
