/*
 * Shows one of three messages by TipType and acts on the two buttons. The first button goes
 * through AdEmpty's reward panel to GrantTopUp, which pays, shows a toast and saves; the second
 * closes the prompt and runs the installed callback. GrantTopUp and CashTopUp are static and use
 * no state of the prompt, so a reward can still be paid after the prompt is gone.
 */
#include "screens/UINeedBuy.h"

#include <cstdint>
#include <cstdlib>
#include <limits>

#include "core/GameApp.h"
#include "core/GameConfig.h"
#include "core/GameState.h"
#include "engine/core/Debug.h"
#include "engine/core/FieldTraits.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "screens/AdEmpty.h"
#include "screens/UIMgr.h"
#include "screens/widgets/PlaySound.h"

namespace Rotmarch {

ENGINE_REGISTER_COMPONENT(UINeedBuy)

void UINeedBuy::Describe(engine::Describer& d) {
    BaseUI::Describe(d);
    d.Field("cashTip", &UINeedBuy::cashTip);
    d.Field("diamondTip", &UINeedBuy::diamondTip);
    d.Field("buyGunTip", &UINeedBuy::buyGunTip);
    d.Field("btnText1", &UINeedBuy::btnText1);
    d.Field("btnText2", &UINeedBuy::btnText2);
    d.Field("addDiaNum", &UINeedBuy::addDiaNum);
    d.Method("OnAdPressed", &UINeedBuy::OnAdPressed);
    d.Method("OnShopPressed", &UINeedBuy::OnShopPressed);
    d.Method("OnClosePressed", &UINeedBuy::OnClosePressed);
    d.Method("CloseAdPanel", &UINeedBuy::CloseAdPanel);
}

int UINeedBuy::CashTopUp(const GameState& state) {
    const int won = state.GetCompleteLevelNum();
    if (won == 0) return kFirstCashTopUp;
    const LevelCfg* level = state.GetLevelData(won);
    if (!level) return kFirstCashTopUp;  // the lookup has logged the missing level
    // Widened to 64 bits first, since the size of the lowest int doesn't fit an int. A reward of
    // 333 or -333 gives 599.4 and so pays 599.
    const float amount = static_cast<float>(std::llabs(static_cast<int64_t>(level->reward))) * 1.8f;
    // The largest int rounds up to 2147483648 as a float, so the test must be >=; an amount below
    // it converts without overflow.
    constexpr float kMax = static_cast<float>(std::numeric_limits<int>::max());
    return amount >= kMax ? std::numeric_limits<int>::max() : static_cast<int>(amount);
}

bool UINeedBuy::GrantTopUp(TipType type, int diamonds) {
    GameApp& app = GameApp::GetInstance();
    // The kind is checked before anything is paid, so a BUYGUN prompt changes no balance and saves
    // nothing.
    if (!app.gameState || (type != TipType::CASH && type != TipType::DIAMOND)) return false;
    GameState& state = app.GetGameState();
    int amount = diamonds;
    if (type == TipType::DIAMOND) {
        state.Alert_diamond(amount);
    } else {
        amount = CashTopUp(state);
        state.Alert_cash(amount);
    }
    // The toast shows the amount actually paid, which for cash is the computed one and not the
    // diamonds argument.
    if (UIMgr* mgr = UIMgr::Instance()) mgr->ShowUI(UIPage::UIShowTip, {amount, static_cast<int>(type)});
    app.Save();
    return true;
}

void UINeedBuy::RefreshPage(const std::vector<int>& param) {
    tipType = static_cast<TipType>(param.empty() ? 0 : param[0]);
    if (cashTip) cashTip->SetActive(tipType == TipType::CASH);
    if (diamondTip) diamondTip->SetActive(tipType == TipType::DIAMOND);
    if (buyGunTip) buyGunTip->SetActive(tipType == TipType::BUYGUN);
    // The other kinds leave the second button's text untouched.
    if (tipType == TipType::BUYGUN) {
        if (btnText1) btnText1->text = "取消";
        if (btnText2) btnText2->text = "购买";
    } else if (btnText1) {
        btnText1->text = "免费";
    }
}

void UINeedBuy::SetConfirmCallBack(NoneParamDelegate cb) {
    ConfirmCallBack = std::move(cb);
}

void UINeedBuy::OnAdPressed() {
    if (tipType != TipType::CASH && tipType != TipType::DIAMOND) {
        // The buy-first prompt's first button is its cancel: a video there would pay nothing.
        CloseAdPanel();
        return;
    }
    engine::Debug::Log("激励-增加现金");
    AdEmpty* ads = AdEmpty::Get();
    if (!ads) return;
    // Turns empty if the prompt is destroyed before the video ends. The kind and the diamond count
    // are copied for the same reason, as the members may be gone by then.
    engine::Ref<UINeedBuy> self(this);
    const TipType type = tipType;
    const int diamonds = addDiaNum;
    // No dialog: the video is asked for at once. Its reward is the player's once it was watched,
    // even if the prompt went meanwhile.
    ads->ShowRewardPanel("", [self, type, diamonds] {
        if (self) {
            // Stored before closing, because the prompt's fields can't be written afterwards;
            // GrantTopUp works out its amount with the same function.
            if (type == TipType::CASH && GameApp::GetInstance().gameState)
                self->addCashNum = CashTopUp(GameApp::GetInstance().GetGameState());
            self->CloseAdPanel();
        }
        GrantTopUp(type, diamonds);
    });
}

void UINeedBuy::OnShopPressed() {
    // Taken out first: closing destroys this prompt.
    NoneParamDelegate cb = std::move(ConfirmCallBack);
    // Cleared explicitly, so the callback can't be run a second time whatever the move left
    // behind.
    ConfirmCallBack = nullptr;
    CloseAdPanel();
    InvokeCallback(cb);
}

void UINeedBuy::OnClosePressed() {
    PlayClickSound();
    CloseAdPanel();
}

// Destroys the registered prompt of this page before returning, so callers may use only locals
// after it.
void UINeedBuy::CloseAdPanel() {
    if (UIMgr* mgr = UIMgr::Instance()) mgr->HideUI(page);
}

}  // namespace Rotmarch
