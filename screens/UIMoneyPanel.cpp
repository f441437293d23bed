/*
 * Writes the two balances into text fields and keeps them current. Awake takes the progress model
 * from GameApp, fills both texts and then subscribes one handler per balance; OnDestroy hands the
 * two tokens back.
 */
#include "screens/UIMoneyPanel.h"

#include <string>

#include "core/GameApp.h"
#include "core/GameState.h"
#include "engine/core/FieldTraits.h"
#include "engine/ui/Text.h"
#include "screens/UIMgr.h"

namespace Rotmarch {

ENGINE_REGISTER_COMPONENT(UIMoneyPanel)

void UIMoneyPanel::Describe(engine::Describer& d) {
    engine::Component::Describe(d);
    d.Field("CoinNum", &UIMoneyPanel::CoinNum);
    d.Field("DiaNum", &UIMoneyPanel::DiaNum);
    d.Method("DoOpenShop", &UIMoneyPanel::DoOpenShop);
}

void UIMoneyPanel::Awake() {
    GameApp& app = GameApp::GetInstance();
    gameState = app.gameState.get();
    if (!gameState) return;
    OnCashChanged();
    OnDiamondChanged();
    // The handlers capture this panel, so both tokens must be returned before it dies, or a later
    // balance change would call into a destroyed object.
    cashToken_ = gameState->RegisterCashNum([this] { OnCashChanged(); });
    diamondToken_ = gameState->RegisterDiaNum([this] { OnDiamondChanged(); });
}

void UIMoneyPanel::OnDestroy() {
    // Without a progress model Awake subscribed nothing, so there is nothing to remove.
    if (!gameState) return;
    gameState->RemoveCashNum(cashToken_);
    gameState->RemoveDiaNum(diamondToken_);
    gameState = nullptr;
}

void UIMoneyPanel::OnCashChanged() {
    if (gameState && CoinNum) CoinNum->text = std::to_string(gameState->Cash());
}

void UIMoneyPanel::OnDiamondChanged() {
    if (gameState && DiaNum) DiaNum->text = std::to_string(gameState->Diamond());
}

void UIMoneyPanel::DoOpenShop() {
    if (UIMgr* mgr = UIMgr::Instance()) mgr->ShowUI(UIPage::UIShop, {});
}

}  // namespace Rotmarch
