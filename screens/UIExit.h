#pragma once
// The quit confirmation: Yes quits the game, No and the back key close the question.
#include <vector>

#include "screens/BaseUI.h"

namespace Rotmarch {

class UIExit : public BaseUI {
    ENGINE_COMPONENT(UIExit)
public:
    static void Describe(engine::Describer& d);

    void RefreshPage(const std::vector<int>& param) override;
    // Same as No.
    void OnKeyBackPressed() override;

    void OnYesPressed();
    void OnNoPressed();
};

}  // namespace Rotmarch
