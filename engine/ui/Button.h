#pragma once
// A clickable widget: a press and release over it while interactable raises onClick (template
// bindings, then listeners added in code).
#include "engine/ui/Selectable.h"
#include "engine/ui/UiBinding.h"

namespace engine {

class Button : public Selectable, public IPointerClickHandler {
    ENGINE_COMPONENT(Button)
public:
    static void Describe(Describer& d);

    UiEvent<> onClick;

    void OnPointerClick(PointerEventData& e) override;
    // Clicks as the pointer would (tests, keyboard shortcuts); nothing when not interactable.
    void Press();
};

}  // namespace engine
