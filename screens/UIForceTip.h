#pragma once
// The warning that no battle gun reaches the story level's required fire power: go and upgrade
// (the weapon screen, returning to the level screen), start anyway, or close.
#include <vector>

#include "screens/BaseUI.h"

namespace Rotmarch {

class UIForceTip : public BaseUI {
    ENGINE_COMPONENT(UIForceTip)
public:
    static void Describe(engine::Describer& d);

    void RefreshPage(const std::vector<int>& param) override;
    // Does nothing (and keeps the key from the level screen below).
    void OnKeyBackPressed() override {}

    // The weapon screen in place of the warning and the level screen, without a fade.
    void OnYes();
    // Starts the level anyway, behind a fade to black.
    void OnNo();
    void OnClosePressed();

private:
    bool starting_ = false;
};

}  // namespace Rotmarch
