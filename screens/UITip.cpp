#include "screens/UITip.h"

#include "engine/core/FieldTraits.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "screens/UIMgr.h"

namespace Rotmarch {

ENGINE_REGISTER_COMPONENT(UITip)

void UITip::Describe(engine::Describer& d) {
    engine::Component::Describe(d);
    d.Field("content", &UITip::content);
    d.Method("OnVideoPressed", &UITip::OnVideoPressed);
    d.Method("OnGoToShopPressed", &UITip::OnGoToShopPressed);
}

void UITip::SetContent(const std::string& text, NoneParamDelegate cb) {
    if (content) content->text = text;
    callback = std::move(cb);
}

void UITip::Remove() {
    gameObject()->SetActive(false);
    engine::DestroyImmediate(gameObject());
}

void UITip::OnVideoPressed() {
    // Taken out first: removing the tip destroys this component.
    NoneParamDelegate cb = std::move(callback);
    callback = nullptr;
    Remove();
    InvokeCallback(cb);
}

void UITip::OnGoToShopPressed() {
    // Through the screen manager, so the shop is registered and its back key and closing work.
    if (UIMgr* mgr = UIMgr::Instance()) mgr->ShowUI(UIPage::UIShop, {});
    Remove();
}

}  // namespace Rotmarch
