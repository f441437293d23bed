/*
 * Shows the page's name and the parameters it was opened with as plain text. A click closes it,
 * and so does the back key when backKeyCloses is set.
 */
#include "screens/UIPlaceholder.h"

#include "engine/core/FieldTraits.h"
#include "engine/ui/Text.h"
#include "screens/UIMgr.h"

namespace Rotmarch {

ENGINE_REGISTER_COMPONENT(UIPlaceholder)

void UIPlaceholder::Describe(engine::Describer& d) {
    BaseUI::Describe(d);
    d.Field("label", &UIPlaceholder::label);
    d.Field("backKeyCloses", &UIPlaceholder::backKeyCloses);
}

void UIPlaceholder::RefreshPage(const std::vector<int>& param) {
    params = param;
    if (!label) return;
    std::string text = UIPageName(page);
    if (!params.empty()) {
        text += " [";
        // The comma goes before each number but the first: page UILevel with 3 and 7 reads
        // "UILevel [3, 7]".
        for (size_t i = 0; i < params.size(); ++i) text += (i ? ", " : "") + std::to_string(params[i]);
        text += "]";
    }
    label->text = text;
}

void UIPlaceholder::OnPointerClick(engine::PointerEventData& e) {
    (void)e;
    if (UIMgr* mgr = UIMgr::Instance()) mgr->HideUI(page);
}

void UIPlaceholder::OnKeyBackPressed() {
    // The press is still used up, as UIMgr stops at the first screen that accepts the key.
    if (!backKeyCloses) return;
    if (UIMgr* mgr = UIMgr::Instance()) mgr->HideUI(page);
}

}  // namespace Rotmarch
