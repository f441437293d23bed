/*
 * Shows a shortage message and acts on its two buttons. RefreshPage stores the kind that the
 * handlers act on later. Closing destroys the registered screen at once, so each handler first
 * takes what it needs into locals, then closes, and only then pays through UINeedBuy::GrantTopUp,
 * runs the callback or opens the shop.
 */
#include "screens/UINotEnough.h"

#include "engine/core/FieldTraits.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "screens/UIMgr.h"
#include "screens/UINeedBuy.h"
#include "screens/widgets/PlaySound.h"

namespace Rotmarch {

ENGINE_REGISTER_COMPONENT(UINotEnough)

void UINotEnough::Describe(engine::Describer& d) {
    BaseUI::Describe(d);
    d.Field("cashTip", &UINotEnough::cashTip);
    d.Field("diamondTip", &UINotEnough::diamondTip);
    d.Field("buyGunTip", &UINotEnough::buyGunTip);
    d.Field("btnText1", &UINotEnough::btnText1);
    d.Field("btnText2", &UINotEnough::btnText2);
    d.Field("addDiaNum", &UINotEnough::addDiaNum);
    d.Method("OnAdPressed", &UINotEnough::OnAdPressed);
    d.Method("OnShopPressed", &UINotEnough::OnShopPressed);
    d.Method("OnClosePressed", &UINotEnough::OnClosePressed);
}

void UINotEnough::RefreshPage(const std::vector<int>& param) {
    tipType = static_cast<TipType>(param.empty() ? 0 : param[0]);
    if (cashTip) cashTip->SetActive(tipType == TipType::CASH);
    if (diamondTip) diamondTip->SetActive(tipType == TipType::DIAMOND);
    if (buyGunTip) buyGunTip->SetActive(tipType == TipType::BUYGUN);
    const bool buyGun = tipType == TipType::BUYGUN;
    if (btnText1) btnText1->text = buyGun ? "取消" : "免费";
    if (btnText2) btnText2->text = buyGun ? "购买" : "商店";
}

void UINotEnough::SetConfirmCallBack(NoneParamDelegate cb) {
    ConfirmCallBack = std::move(cb);
}

// For BUYGUN this button reads as the cancel: GrantTopUp refuses that kind, so the press only
// closes the prompt.
void UINotEnough::OnAdPressed() {
    const TipType type = tipType;
    const int diamonds = addDiaNum;
    Close();
    UINeedBuy::GrantTopUp(type, diamonds);
}

void UINotEnough::OnShopPressed() {
    if (tipType == TipType::BUYGUN) {
        // Moved to a local because Close destroys the member; the callback then runs with the
        // prompt already gone.
        NoneParamDelegate cb = std::move(ConfirmCallBack);
        ConfirmCallBack = nullptr;
        Close();
        InvokeCallback(cb);
        return;
    }
    // Worked out before Close, as tipType can't be read after it. Any other kind just closes.
    const bool toShop = tipType == TipType::CASH || tipType == TipType::DIAMOND;
    UIMgr* mgr = UIMgr::Instance();
    Close();
    if (toShop && mgr) mgr->ShowUI(UIPage::UIShop, {});
}

void UINotEnough::OnClosePressed() {
    PlayClickSound();
    Close();
}

void UINotEnough::Close() {
    if (UIMgr* mgr = UIMgr::Instance()) mgr->HideUI(page);
}

}  // namespace Rotmarch
