#include "screens/UIGift.h"

#include "engine/core/FieldTraits.h"
#include "engine/core/GameObject.h"
#include "screens/UIMgr.h"

namespace Rotmarch {

ENGINE_REGISTER_COMPONENT(UIGift)

void UIGift::Describe(engine::Describer& d) {
    BaseUI::Describe(d);
    d.Field("panelGun", &UIGift::panelGun);
    d.Field("panelAD", &UIGift::panelAD);
    d.Method("OnGunOutPressed", &UIGift::OnGunOutPressed);
    d.Method("OnGunBuyPressed", &UIGift::OnGunBuyPressed);
    d.Method("OnADPressed", &UIGift::OnADPressed);
    d.Method("OnClosePressed", &UIGift::OnClosePressed);
}

void UIGift::RefreshPage(const std::vector<int>& param) {
    giftIndex = param.empty() ? 0 : param[0];
    // One panel at a time: the gun offer for gift 1 (as the page always chose), the video offer otherwise.
    const bool gun = giftIndex == 1;
    if (panelGun) panelGun->SetActive(gun);
    if (panelAD) panelAD->SetActive(!gun);
}

void UIGift::OnGunOutPressed() {
    OnClosePressed();
}

void UIGift::OnClosePressed() {
    if (UIMgr* mgr = UIMgr::Instance()) mgr->HideUI(page);
}

}  // namespace Rotmarch
