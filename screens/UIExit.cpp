/*
 * Binds the two answer buttons by name through Describe. The back key goes through OnNoPressed, so
 * both ways of declining close the page alike, and without a manager declining does nothing.
 */
#include "screens/UIExit.h"

#include "engine/core/Engine.h"
#include "engine/core/FieldTraits.h"
#include "screens/UIMgr.h"

namespace Rotmarch {

ENGINE_REGISTER_COMPONENT(UIExit)

void UIExit::Describe(engine::Describer& d) {
    BaseUI::Describe(d);
    d.Method("OnYesPressed", &UIExit::OnYesPressed);
    d.Method("OnNoPressed", &UIExit::OnNoPressed);
}

void UIExit::RefreshPage(const std::vector<int>& param) {
    (void)param;
}

void UIExit::OnKeyBackPressed() {
    OnNoPressed();
}

void UIExit::OnYesPressed() {
    engine::Engine::Quit();
}

void UIExit::OnNoPressed() {
    if (UIMgr* mgr = UIMgr::Instance()) mgr->HideUI(UIPage::UIExit);
}

}  // namespace Rotmarch
