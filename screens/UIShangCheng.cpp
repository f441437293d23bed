/*
 * Turns a press on a shop offer into a request for a reward video, whose callback pays the
 * diamonds. The payout is static and works only on the game's global objects, so it is independent
 * of the screen that asked for it.
 */
#include "screens/UIShangCheng.h"

#include "core/GameApp.h"
#include "core/GameState.h"
#include "engine/core/Debug.h"
#include "engine/core/FieldTraits.h"
#include "screens/AdEmpty.h"
#include "screens/UIMgr.h"
#include "screens/widgets/PlaySound.h"

namespace Rotmarch {

ENGINE_REGISTER_COMPONENT(UIShangCheng)

void UIShangCheng::Describe(engine::Describer& d) {
    BaseUI::Describe(d);
    d.Method("OnBuyPressed", &UIShangCheng::OnBuyPressed);
    d.Method("OnBackPressed", &UIShangCheng::OnBackPressed);
}

void UIShangCheng::OnBuyPressed(int index) {
    (void)index;  // every offer is the same
    engine::Debug::Log("激励-商店买钻石");
    if (AdEmpty* ads = AdEmpty::Get()) ads->ShowRewardPanel(kVideoDialog, [] { OnSuccessCallBack(0); });
}

void UIShangCheng::OnSuccessCallBack(int index) {
    (void)index;
    GameApp& app = GameApp::GetInstance();
    // Without a game state there is nothing to credit, so no popup appears either.
    if (!app.gameState) return;
    app.GetGameState().Alert_diamond(kOfferDiamonds);
    if (UIMgr* mgr = UIMgr::Instance()) mgr->ShowUIGetReward(0, kOfferDiamonds, "");
    // Saved after the diamonds are added, so the stored progress includes them.
    app.Save();
}

void UIShangCheng::OnBackPressed() {
    PlayClickSound();
    if (UIMgr* mgr = UIMgr::Instance()) mgr->HideUI(page);
}

}  // namespace Rotmarch
