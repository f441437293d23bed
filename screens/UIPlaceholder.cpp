#include "screens/UIPlaceholder.h"

#include "engine/core/FieldTraits.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "screens/UIMgr.h"

namespace Rotmarch {

ENGINE_REGISTER_COMPONENT(UIPlaceholder)

void UIPlaceholder::Describe(engine::Describer& d) {
    BaseUI::Describe(d);
    d.Field("label", &UIPlaceholder::label);
}

void UIPlaceholder::RefreshPage(const std::vector<int>& param) {
    params = param;
    if (page == UIPage::UIShowTip) {
        // A toast: it never takes the clicks meant for the screen below (the revive offer's other
        // button) and goes by itself.
        for (engine::Graphic* g : GetComponentsInChildren<engine::Graphic>(true)) g->raycastTarget = false;
        engine::Destroy(gameObject(), kToastSeconds);
    }
    if (!label) return;
    std::string text = UIPageName(page);
    if (!params.empty()) {
        text += " [";
        for (size_t i = 0; i < params.size(); ++i) text += (i ? ", " : "") + std::to_string(params[i]);
        text += "]";
    }
    label->text = text;
}

void UIPlaceholder::OnKeyBackPressed() {
    if (UIMgr* mgr = UIMgr::Instance()) mgr->HideUI(page);
}

}  // namespace Rotmarch
