/*
 * Shared base behaviour of drawn elements: finding the rectangle on the same object and the
 * nearest canvas, and a default hit test.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/FieldTraits.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/detail/UiKinds.h"

namespace engine {

void Graphic::Describe(Describer& d) {
    Component::Describe(d);
    d.Field("color", &Graphic::color);
    d.Field("raycastTarget", &Graphic::raycastTarget);
}

RectTransform* Graphic::rectTransform() const {
    return detail::FindRectTransform(gameObject());
}

Canvas* Graphic::canvas() const {
    return gameObject()->GetComponentInParent<Canvas>();
}

// An object without a RectTransform is not hit; local has its origin at the pivot, as rect() does.
bool Graphic::HitTest(vec2 local) const {
    const RectTransform* rt = rectTransform();
    return rt && rt->rect().Contains(local);
}

}  // namespace engine
