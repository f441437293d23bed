/*
 * Relays a button's pointer events to the page logic it refers to; without one, they are dropped.
 */
#include "screens/widgets/ScrollBtn.h"

#include "engine/core/FieldTraits.h"
#include "screens/widgets/ScrollLogic.h"

namespace Rotmarch {

ENGINE_REGISTER_COMPONENT(ScrollBtn)

void ScrollBtn::Describe(engine::Describer& d) {
    engine::Component::Describe(d);
    d.Field("logic", &ScrollBtn::logic);
}

void ScrollBtn::OnPointerDown(engine::PointerEventData& e) {
    if (logic) logic->OnPointerDown(e);
}

void ScrollBtn::OnPointerUp(engine::PointerEventData& e) {
    (void)e;
    // A press stops the glide, so one already running at release began since then; settling again
    // could turn a second page.
    if (logic && !logic->IsLerping()) logic->DoLerp();
}

void ScrollBtn::OnBeginDrag(engine::PointerEventData& e) {
    if (logic) logic->BeginDrag(e);
}

void ScrollBtn::OnDrag(engine::PointerEventData& e) {
    if (logic) logic->DoDrag(e);
}

void ScrollBtn::OnEndDrag(engine::PointerEventData& e) {
    if (logic) logic->EndDrag(e);
}

}  // namespace Rotmarch
