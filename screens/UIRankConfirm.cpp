/*
 * Stores the player's consent in the preferences and then swaps this dialog for the leaderboard.
 * Closing with the back key stores nothing.
 */
#include "screens/UIRankConfirm.h"

#include "engine/core/Debug.h"
#include "engine/core/FieldTraits.h"
#include "engine/core/Prefs.h"
#include "screens/UILevel.h"
#include "screens/UIMgr.h"

namespace Rotmarch {

ENGINE_REGISTER_COMPONENT(UIRankConfirm)

void UIRankConfirm::Describe(engine::Describer& d) {
    BaseUI::Describe(d);
    d.Method("OnConfirmPressed", &UIRankConfirm::OnConfirmPressed);
    d.Method("OnKeyBackPressed", &UIRankConfirm::OnKeyBackPressed);
}

void UIRankConfirm::RefreshPage(const std::vector<int>& param) {
    (void)param;
    engine::Debug::LogError("UIRankConfirm: the consent dialog has no page to fill (nothing should open it)");
}

void UIRankConfirm::OnKeyBackPressed() {
    CloseScreen(this);
}

void UIRankConfirm::OnConfirmPressed() {
    engine::Prefs::SetInt(kAgreeKey, 1);
    // Saved before the leaderboard opens, so the answer does not wait for a later save.
    engine::Prefs::Save();
    CloseScreen(this);
    // Goes through the manager and uses nothing of this screen, which has just been closed.
    if (UIMgr* mgr = UIMgr::Instance()) mgr->ShowUI(UIPage::UIRank, {});
}

}  // namespace Rotmarch
