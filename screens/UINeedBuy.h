#pragma once
// The prompt of a short balance or of a gun not bought yet. Short of cash or diamonds, its first
// button tops the balance up after a rewarded video; the buy-first prompt's second button closes
// it and runs the purchase its opener installed.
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

class GameState;

class UINeedBuy : public BaseUI {
    ENGINE_COMPONENT(UINeedBuy)
public:
    static void Describe(engine::Describer& d);

    // The cash top-up before any story level is won.
    static constexpr int kFirstCashTopUp = 1000;

    engine::Ref<engine::GameObject> cashTip;
    engine::Ref<engine::GameObject> diamondTip;
    engine::Ref<engine::GameObject> buyGunTip;
    engine::Ref<engine::Text> btnText1;
    engine::Ref<engine::Text> btnText2;
    int addDiaNum = 2;  // the diamonds of a video top-up

    TipType tipType = TipType::CASH;
    int addCashNum = 0;  // the cash of the last top-up
    NoneParamDelegate ConfirmCallBack;

    // The cash of a top-up: 1000 before the first story level is won, else 1.8 times the reward of
    // the last level won (its size: a negative reward gives as much as a positive one), truncated.
    static int CashTopUp(const GameState& state);
    // Pays the top-up of a cash or diamond prompt (diamonds: how many) with its toast and saves.
    // False, and nothing paid, for any other kind.
    static bool GrantTopUp(TipType type, int diamonds);

    // [0] the TipType: CASH, DIAMOND or BUYGUN.
    void RefreshPage(const std::vector<int>& param) override;
    void SetConfirmCallBack(NoneParamDelegate cb);
    void OnAdPressed();
    void OnShopPressed();
    void OnClosePressed();
    void CloseAdPanel();
    void OnKeyBackPressed() override { OnClosePressed(); }
};

}  // namespace Rotmarch
