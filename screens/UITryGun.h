#pragma once
// The one-button offer of a trial gun, opened by the in-game screen on one level while game time
// stands still. It cannot be declined: its button closes it and runs the confirm action.
#include <vector>

#include "core/Delegates.h"
#include "screens/BaseUI.h"

namespace Rotmarch {

class UITryGun : public BaseUI {
    ENGINE_COMPONENT(UITryGun)
public:
    static void Describe(engine::Describer& d);

    NoneParamDelegate confirm;

    // Replaces the confirm action.
    void SetConfirmCallBack(NoneParamDelegate cb);
    // Closes the offer, then runs the confirm action.
    void OnTryPressed();

    void RefreshPage(const std::vector<int>& param) override;
    void OnKeyBackPressed() override {}
    bool StopsPlay() const override { return true; }
};

}  // namespace Rotmarch
