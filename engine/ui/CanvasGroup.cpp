/*
 * Registers the component and describes its four fields, which are plain settings: no code here
 * reacts when one of them changes.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/core/FieldTraits.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(CanvasGroup)

void CanvasGroup::Describe(Describer& d) {
    Component::Describe(d);
    d.Field("alpha", &CanvasGroup::alpha);
    d.Field("interactable", &CanvasGroup::interactable);
    d.Field("blocksRaycasts", &CanvasGroup::blocksRaycasts);
    d.Field("ignoreParentGroups", &CanvasGroup::ignoreParentGroups);
}

}  // namespace engine
