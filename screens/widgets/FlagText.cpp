/*
 * Writes a floating message's text and removes its object once the move is over. The timing and
 * motion fields are only described here; no code in this class acts on them.
 */
#include "screens/widgets/FlagText.h"

#include "engine/core/FieldTraits.h"
#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"

namespace Rotmarch {

ENGINE_REGISTER_COMPONENT(FlagText)

void FlagText::Describe(engine::Describer& d) {
    engine::Component::Describe(d);
    d.Field("content", &FlagText::content);
    d.Field("canvasGroup", &FlagText::canvasGroup);
    d.Field("deltaY", &FlagText::deltaY);
    d.Field("_time", &FlagText::_time);
    d.Field("_delay", &FlagText::_delay);
    d.Method("SetString", &FlagText::SetString);
    d.Method("OnMoveComplete", &FlagText::OnMoveComplete);
    d.Method("DoAction", &FlagText::DoAction);
}

void FlagText::SetString(const std::string& s) {
    if (content) content->text = s;
}

void FlagText::OnMoveComplete() {
    // Hiding comes first, so the message is out of view even if destruction does not take effect
    // at once.
    gameObject()->SetActive(false);
    engine::Destroy(gameObject());
}

}  // namespace Rotmarch
