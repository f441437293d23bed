#include "screens/UIForceTip.h"

#include "core/DynamicData.h"
#include "engine/core/FieldTraits.h"
#include "screens/FadeAnimationScript.h"
#include "screens/UILevel.h"
#include "screens/UIMgr.h"

namespace Rotmarch {

ENGINE_REGISTER_COMPONENT(UIForceTip)

void UIForceTip::Describe(engine::Describer& d) {
    BaseUI::Describe(d);
    d.Method("OnYes", &UIForceTip::OnYes);
    d.Method("OnNo", &UIForceTip::OnNo);
    d.Method("OnClosePressed", &UIForceTip::OnClosePressed);
}

void UIForceTip::RefreshPage(const std::vector<int>& param) {
    (void)param;
}

void UIForceTip::OnYes() {
    if (starting_) return;
    UIMgr* mgr = UIMgr::Instance();
    if (!mgr) return;
    const DynamicData* data = DynamicData::Instance();
    const int slot = data ? data->playerEquiGunIndex : 0;
    // The weapon screen comes back to a fresh level screen: the one below must go, or it would
    // stay behind that one, a second copy the manager no longer reaches.
    BaseUI* level = mgr->GetUI(UIPage::UILevel);
    CloseScreen(this);
    if (level) CloseScreen(level);
    mgr->ShowUI(UIPage::UISelectGun, {slot, static_cast<int>(UIPage::UILevel)});
}

void UIForceTip::OnNo() {
    if (starting_) return;
    starting_ = true;
    // The level screen checked the scene before it warned; nothing has changed since.
    auto start = [] {
        if (UIMgr* mgr = UIMgr::Instance()) mgr->SetUIEnable(false);
        UILevel::LoadSelectedLevel();
    };
    if (UIMgr* mgr = UIMgr::Instance()) mgr->SetUIEnable(false);
    if (FadeAnimationScript* fader = FadeAnimationScript::GetInstance())
        fader->FadeInBlack(start);
    else
        start();
}

void UIForceTip::OnClosePressed() {
    if (starting_) return;
    PlayButtonClick();
    CloseScreen(this);
}

}  // namespace Rotmarch
