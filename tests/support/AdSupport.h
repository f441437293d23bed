#pragma once
// The advert manager's reward dialog as a person answers it: a click on "观看" or "取消" through
// the event system.
#include <string>

#include "engine/core/GameObject.h"
#include "screens/AdEmpty.h"
#include "tests/support/UiSupport.h"

namespace testsupport {

inline constexpr const char* kRewardDialog = "CustomCanvas/Panel/RewardDialog";

// Whether the live manager's reward dialog shows.
inline bool RewardDialogShowing() {
    Rotmarch::AdEmpty* ads = Rotmarch::AdEmpty::Instance();
    engine::Transform* dialog = ads ? ads->transform()->Find(kRewardDialog) : nullptr;
    return dialog && dialog->gameObject()->activeInHierarchy();
}

// Clicks a button of the open reward dialog ("Button_Yes" or "Button_No") once it has been on
// screen for a frame (the battle lets go of the mouse then); false when no dialog shows.
inline bool AnswerRewardDialog(bool watch) {
    if (!RewardDialogShowing()) return false;
    engine::Engine::RunFrames(1, 1.f / 60.f);
    return ClickAt(Rotmarch::AdEmpty::Instance()->transform(),
                   std::string(kRewardDialog) + (watch ? "/Button_Yes" : "/Button_No"));
}

}  // namespace testsupport
