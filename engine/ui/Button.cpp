/*
 * Turns a pointer click or a direct Press into onClick, with the interactable check made once, in
 * Press, for both.
 */
#include "engine/ui/Button.h"

#include "engine/ui/UiEventTraits.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(Button)

void Button::Describe(Describer& d) {
    Selectable::Describe(d);
    d.Field("onClick", &Button::onClick);
}

void Button::OnPointerClick(PointerEventData&) {
    Press();
}

void Button::Press() {
    if (!IsInteractable()) return;
    onClick.Invoke(gameObject());
}

}  // namespace engine
