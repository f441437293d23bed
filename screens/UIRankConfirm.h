#pragma once
// The consent to share the best endless score before the leaderboard opens. Nothing in the game
// opens it.
#include <vector>

#include "screens/BaseUI.h"

namespace Rotmarch {

class UIRankConfirm : public BaseUI {
    ENGINE_COMPONENT(UIRankConfirm)
public:
    static void Describe(engine::Describer& d);

    static constexpr const char* kAgreeKey = "agreeToShareData";

    // Has nothing to fill: logs an error; the dialog still works.
    void RefreshPage(const std::vector<int>& param) override;
    // Closes without a sound.
    void OnKeyBackPressed() override;

    // Stores the consent, closes and opens the leaderboard.
    void OnConfirmPressed();
};

}  // namespace Rotmarch
