/*
 * Dresses a toast according to its kind and places it clear of toasts already showing. RefreshPage
 * first shifts the toast down, then fills and switches on the parts its kind needs, leaving the
 * others as the template has them. A message toast also needs InitTipMsg for its words. The
 * toast's life ends in OnActionOver.
 */
#include "screens/UIShowTip.h"

#include "core/ResourceConfigScript.h"
#include "core/TipType.h"
#include "engine/core/FieldTraits.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace Rotmarch {

ENGINE_REGISTER_COMPONENT(UIShowTip)

namespace {
// The gun picture the buy-gun toast names.
constexpr size_t kBuyGunSprite = 10;

// Accepts null, so an unset reference is skipped; it activates the whole object, not just the
// component.
void Show(engine::Component* c) {
    if (c) c->gameObject()->SetActive(true);
}
}  // namespace

void UIShowTip::Describe(engine::Describer& d) {
    BaseUI::Describe(d);
    d.Field("num", &UIShowTip::num);
    d.Field("icon", &UIShowTip::icon);
    d.Field("tip", &UIShowTip::tip);
    d.Field("videoCD", &UIShowTip::videoCD);
    d.Field("videoMax", &UIShowTip::videoMax);
    d.Field("tipMsg", &UIShowTip::tipMsg);
    d.Method("OnActionOver", &UIShowTip::OnActionOver);
}

std::string UIShowTip::VideoCDText(int seconds) {
    return "请稍候, " + std::to_string(seconds) + " 秒后再次观看!";
}

void UIShowTip::RefreshPage(const std::vector<int>& param) {
    StackBelowOthers();
    const int value = param.empty() ? 0 : param[0];
    const int kind = param.size() > 1 ? param[1] : static_cast<int>(TipType::CASH);
    ResourceConfigScript* registry = ResourceConfigScript::Instance();
    // Shared by the cash and diamond kinds, which differ only in the icon. Without a registry the
    // icon keeps its template picture but is still shown.
    auto showAmount = [&](bool cash) {
        if (num) {
            num->text = std::to_string(value);
            Show(num.get());
        }
        if (icon) {
            if (registry) icon->sprite = cash ? registry->coinIcon : registry->diamondIcon;
            Show(icon.get());
        }
    };
    switch (kind) {
        case static_cast<int>(TipType::CASH):
            showAmount(true);
            break;
        case static_cast<int>(TipType::DIAMOND):
            showAmount(false);
            break;
        case static_cast<int>(TipType::BUYGUN):
            if (icon && registry) icon->sprite = registry->gunSprite[kBuyGunSprite];
            break;
        case static_cast<int>(TipType::DIAMOND_NOT_ENOUGH):
            // This part is a plain game object, not a component, so it is activated directly
            // instead of through Show.
            if (tip) tip->SetActive(true);
            break;
        case static_cast<int>(TipType::VIDEO_CD):
            if (videoCD) {
                videoCD->text = VideoCDText(value);
                Show(videoCD.get());
            }
            break;
        case static_cast<int>(TipType::VIDEO_MAX):
            Show(videoMax.get());
            break;
        case static_cast<int>(TipType::TIP_MSG):
            // Only makes the message visible; its text comes from InitTipMsg, which may run before
            // or after this.
            Show(tipMsg.get());
            break;
        default:
            // A kind past the named ones or below zero counts diamonds; 6 shows nothing.
            if (kind >= 8 || kind < 0) showAmount(false);
            break;
    }
}

void UIShowTip::StackBelowOthers() {
    // Toasts open at one place: one opened while others show starts below them, so each is read.
    int others = 0;
    for (UIShowTip* t : engine::FindObjectsOfType<UIShowTip>())
        if (t != this) ++others;
    auto* root = GetComponent<engine::RectTransform>();
    // The visible panel is taken to be the parent of the amount text, so moving that text in the
    // template changes the height measured here.
    engine::Transform* panel = num ? num->transform()->parent() : nullptr;
    auto* panelRect = panel ? panel->gameObject()->GetComponent<engine::RectTransform>() : nullptr;
    // The first toast keeps its template position, as does one whose panel cannot be measured.
    if (!others || !root || !panelRect) return;
    const float step = panelRect->rect().height + kStackGap;
    // A smaller y is lower on the screen. With two others showing and a panel 60 high, the step is
    // 68 and this toast moves down 136.
    root->SetAnchoredPosition({root->anchoredPosition().x, root->anchoredPosition().y - step * others});
}

void UIShowTip::InitTipMsg(const std::string& msg) {
    if (tipMsg) tipMsg->text = msg;
}

void UIShowTip::OnActionOver() {
    engine::DestroyImmediate(gameObject());
}

}  // namespace Rotmarch
