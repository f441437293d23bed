#pragma once
// Fades and switches off a whole branch of the UI: its alpha multiplies every graphic below, and it
// can make the branch non-interactable or transparent to pointer events.
#include "engine/core/Component.h"

namespace engine {

class CanvasGroup : public Component {
    ENGINE_COMPONENT(CanvasGroup)
public:
    static void Describe(Describer& d);

    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;
};

}  // namespace engine
