/*
 * Holds one action for the trial-gun offer and runs it once the offer's button has closed the
 * screen.
 */
#include "screens/UITryGun.h"

#include "engine/core/FieldTraits.h"
#include "screens/UIMgr.h"

namespace Rotmarch {

ENGINE_REGISTER_COMPONENT(UITryGun)

void UITryGun::Describe(engine::Describer& d) {
    BaseUI::Describe(d);
    d.Method("OnTryPressed", &UITryGun::OnTryPressed);
}

void UITryGun::SetConfirmCallBack(NoneParamDelegate cb) {
    confirm = std::move(cb);
}

void UITryGun::RefreshPage(const std::vector<int>& param) {
    (void)param;
}

void UITryGun::OnTryPressed() {
    // Taken out first: closing destroys this screen.
    NoneParamDelegate cb = std::move(confirm);
    confirm = nullptr;
    if (UIMgr* mgr = UIMgr::Instance()) mgr->HideUI(page);
    // Runs from the local copy after the close, so the action cannot count on this screen still
    // existing.
    InvokeCallback(cb);
}

}  // namespace Rotmarch
