#pragma once
// On a button inside a paged scroll view: hands the press and release to the page logic and the
// drag to the scroll view, so a drag that starts on a button still turns the pages.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/PointerEvents.h"

namespace Rotmarch {

class ScrollLogic;

class ScrollBtn : public engine::Component,
                  public engine::IPointerDownHandler,
                  public engine::IPointerUpHandler,
                  public engine::IBeginDragHandler,
                  public engine::IDragHandler,
                  public engine::IEndDragHandler {
    ENGINE_COMPONENT(ScrollBtn)
public:
    static void Describe(engine::Describer& d);

    engine::Ref<ScrollLogic> logic;

    void OnPointerDown(engine::PointerEventData& e) override;
    void OnPointerUp(engine::PointerEventData& e) override;
    void OnBeginDrag(engine::PointerEventData& e) override;
    void OnDrag(engine::PointerEventData& e) override;
    void OnEndDrag(engine::PointerEventData& e) override;
};

}  // namespace Rotmarch
