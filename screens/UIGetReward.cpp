#include "screens/UIGetReward.h"

#include "engine/core/FieldTraits.h"
#include "engine/ui/Text.h"
#include "screens/UIMgr.h"

namespace Rotmarch {

ENGINE_REGISTER_COMPONENT(UIGetReward)

void UIGetReward::Describe(engine::Describer& d) {
    BaseUI::Describe(d);
    d.Field("cashText", &UIGetReward::cashText);
    d.Field("diaText", &UIGetReward::diaText);
    d.Field("gunText", &UIGetReward::gunText);
    d.Method("OnGetBtnPressed", &UIGetReward::OnGetBtnPressed);
}

void UIGetReward::Init(int cash, int dia, const std::string& gun) {
    cashNum = cash;
    diaNum = dia;
    gunName = gun;
    RefreshPage({});
}

void UIGetReward::RefreshPage(const std::vector<int>& param) {
    (void)param;
    // A tile is shown only for what was given.
    if (cashText) {
        cashText->text = cashNum > 0 ? std::to_string(cashNum) : std::string();
        cashText->gameObject()->SetActive(cashNum > 0);
    }
    if (diaText) {
        diaText->text = diaNum > 0 ? std::to_string(diaNum) : std::string();
        diaText->gameObject()->SetActive(diaNum > 0);
    }
    if (gunText) {
        gunText->text = gunName;
        gunText->gameObject()->SetActive(!gunName.empty());
    }
}

void UIGetReward::OnGetBtnPressed() {
    if (UIMgr* mgr = UIMgr::Instance()) mgr->HideUI(page);
}

}  // namespace Rotmarch
