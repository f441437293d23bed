/*
 * Announces an unlocked mode by looking up its text and picture with the same index. A mode
 * without a text closes the notice instead of showing it blank. The button, the other close method
 * and the back key all end in OnClickGet.
 */
#include "screens/UIUnlockModel.h"

#include "core/ResourceConfigScript.h"
#include "engine/core/Debug.h"
#include "engine/core/FieldTraits.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "screens/UILevel.h"

namespace Rotmarch {

ENGINE_REGISTER_COMPONENT(UIUnlockModel)

void UIUnlockModel::Describe(engine::Describer& d) {
    BaseUI::Describe(d);
    d.Field("iconImage", &UIUnlockModel::iconImage);
    d.Field("centerTxt", &UIUnlockModel::centerTxt);
    d.Method("OnClickGet", &UIUnlockModel::OnClickGet);
    d.Method("OnBackPressed", &UIUnlockModel::OnBackPressed);
}

void UIUnlockModel::RefreshPage(const std::vector<int>& param) {
    const int mode = ParamAt(param, 0);
    // Bounding the mode by the text table keeps the index below valid; a mode of 0 would otherwise
    // wrap to a huge size_t.
    if (mode < 1 || mode > static_cast<int>(kTexts.size())) {
        engine::Debug::LogError(
            engine::Str("UIUnlockModel: no unlockable mode to announce (mode ", mode, "; 1 to 3 are)"));
        CloseScreen(this);
        return;
    }
    // Mode 2 becomes index 1: the text "DEFENSE  UNLOCK" and the second picture.
    const size_t index = static_cast<size_t>(mode - 1);
    if (centerTxt) centerTxt->text = std::string(kTexts[index]);
    if (!iconImage) return;
    // A registry with fewer pictures leaves the notice without one rather than reading past them.
    const ResourceConfigScript* registry = ResourceConfigScript::Instance();
    const bool hasIcon = registry && index < registry->modelIcon.size() && registry->modelIcon[index];
    if (hasIcon) iconImage->sprite = registry->modelIcon[index];
    // Hiding the image when there is no picture keeps the template's own sprite from appearing
    // beside the wrong text.
    iconImage->gameObject()->SetActive(hasIcon);
}

void UIUnlockModel::OnKeyBackPressed() {
    OnClickGet();
}

void UIUnlockModel::OnClickGet() {
    PlayButtonClick();
    CloseScreen(this);
}

void UIUnlockModel::OnBackPressed() {
    OnClickGet();
}

}  // namespace Rotmarch
