#pragma once
// The screen of a page whose own screen is not built yet: a panel labelled with the page's name
// and the parameters it was opened with. A click on it closes it, so it is never a dead end; the
// back key closes it too unless its template says the page's back key does nothing.
#include <vector>

#include "engine/core/Object.h"
#include "engine/ui/PointerEvents.h"
#include "screens/BaseUI.h"

namespace engine {
class Text;
}

namespace Rotmarch {

class UIPlaceholder : public BaseUI, public engine::IPointerClickHandler {
    ENGINE_COMPONENT(UIPlaceholder)
public:
    static void Describe(engine::Describer& d);

    engine::Ref<engine::Text> label;
    // false: the back key is taken and does nothing, as on the page's own screen.
    bool backKeyCloses = true;
    // What RefreshPage was given.
    std::vector<int> params;

    void RefreshPage(const std::vector<int>& param) override;
    void OnKeyBackPressed() override;
    void OnPointerClick(engine::PointerEventData& e) override;
};

}  // namespace Rotmarch
