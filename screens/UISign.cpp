#include "screens/UISign.h"

#include "core/SignManager.h"
#include "engine/core/FieldTraits.h"
#include "engine/core/GameObject.h"
#include "screens/DayReward.h"
#include "screens/UILevel.h"

namespace Rotmarch {

ENGINE_REGISTER_COMPONENT(UISign)

void UISign::Describe(engine::Describer& d) {
    BaseUI::Describe(d);
    d.Field("days", &UISign::days);
    d.Field("btnclose", &UISign::btnclose);
    d.Method("OnBackPressed", &UISign::OnBackPressed);
    d.Method("OnClickGet", &UISign::OnClickGet);
}

void UISign::Awake() {
    // Hidden only while a cell can be claimed today: after the seventh claim no cell ever can,
    // and with the back key taken a hidden close button would leave the player stuck here.
    if (btnclose) btnclose->SetActive(SignManager::Instance().ClaimableIndex() < 0);
}

void UISign::RefreshPage(const std::vector<int>& param) {
    (void)param;
}

void UISign::OnKeyBackPressed() {}

void UISign::OnBackPressed() {
    PlayButtonClick();
    CloseScreen(this);
}

void UISign::OnClickGet() {
    CloseScreen(this);
}

}  // namespace Rotmarch
