/*
 * Maps a pointer position to a value and the value to anchors. UpdateFromPointer finds the
 * fraction along the track and passes it through SetNormalizedValue to Set, where value changes
 * from code and dragging meet: it clamps, stores, redraws and then raises the event. UpdateVisuals
 * goes the other way, from value_ to the anchors of the fill and the handle.
 */
#include "engine/ui/Slider.h"

#include <cmath>

#include "engine/ui/RectTransform.h"
#include "engine/ui/UiEventTraits.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(Slider)

void Slider::Describe(Describer& d) {
    Selectable::Describe(d);
    d.Field("fillRect", &Slider::fillRect);
    d.Field("handleRect", &Slider::handleRect);
    d.Field("direction", &Slider::direction);
    d.Field("minValue", &Slider::minValue_);
    d.Field("maxValue", &Slider::maxValue_);
    d.Field("wholeNumbers", &Slider::wholeNumbers_);
    d.Field("value", &Slider::value_);
    d.Field("onValueChanged", &Slider::onValueChanged);
}

void Slider::Awake() {
    Selectable::Awake();
    // Written directly and not through Set, so fitting the loaded value into its limits raises no
    // event.
    value_ = Clamp(value_);
    UpdateVisuals();
}

float Slider::Clamp(float v) const {
    // Sorting the limits lets minValue_ be the larger one, which gives a slider that counts down.
    const float lo = std::min(minValue_, maxValue_), hi = std::max(minValue_, maxValue_);
    v = Mathf::Clamp(v, lo, hi);
    if (wholeNumbers_) v = std::round(v);
    return v;
}

void Slider::Set(float v, bool notify) {
    const float c = Clamp(v);
    // The comparison uses the clamped value, so dragging on beyond an end raises no further
    // events.
    if (c == value_) return;
    value_ = c;
    UpdateVisuals();
    if (notify) onValueChanged.Invoke(gameObject(), value_);
}

void Slider::SetValue(float v) {
    Set(v, true);
}
void Slider::SetValueWithoutNotify(float v) {
    Set(v, false);
}

float Slider::normalizedValue() const {
    if (Mathf::Approximately(minValue_, maxValue_)) return 0;
    // Also holds for a falling range: from 10 to 0, a value of 7.5 gives -2.5 / -10 = 0.25.
    return Mathf::Clamp01((value_ - minValue_) / (maxValue_ - minValue_));
}

void Slider::SetNormalizedValue(float t) {
    SetValue(minValue_ + (maxValue_ - minValue_) * Mathf::Clamp01(t));
}

void Slider::SetMinValue(float v) {
    minValue_ = v;
    Set(value_, true);
    UpdateVisuals();
}
void Slider::SetMaxValue(float v) {
    maxValue_ = v;
    Set(value_, true);
    // Set returns early when the value still fits, yet the fraction has moved: at value 5, raising
    // the maximum from 10 to 20 takes it from 0.5 to 0.25.
    UpdateVisuals();
}
void Slider::SetWholeNumbers(bool on) {
    wholeNumbers_ = on;
    Set(value_, true);
    UpdateVisuals();
}

void Slider::UpdateVisuals() {
    const int axis =
        (direction == SliderDirection::LeftToRight || direction == SliderDirection::RightToLeft) ? 0 : 1;
    const bool reverse =
        direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom;
    const float t = normalizedValue();
    if (RectTransform* f = fillRect.get()) {
        vec2 mn = f->anchorMin(), mx = f->anchorMax();
        if (reverse) {
            // At t = 0.25 a reversed fill spans 0.75 to 1, so it grows from the far end.
            mn[axis] = 1 - t;
            mx[axis] = 1;
        } else {
            mn[axis] = 0;
            mx[axis] = t;
        }
        f->SetAnchorMin(mn);
        f->SetAnchorMax(mx);
    }
    if (RectTransform* h = handleRect.get()) {
        vec2 mn = h->anchorMin(), mx = h->anchorMax();
        // Equal anchors leave the handle's size on this axis to its sizeDelta.
        mn[axis] = mx[axis] = reverse ? 1 - t : t;
        h->SetAnchorMin(mn);
        h->SetAnchorMax(mx);
    }
}

void Slider::UpdateFromPointer(const PointerEventData& e) {
    // The area the value maps onto: the handle's or the fill's parent, else the slider itself.
    const RectTransform* area = nullptr;
    if (RectTransform* h = handleRect.get(); h && h->transform()->parent())
        area = h->transform()->parent()->gameObject()->GetComponent<RectTransform>();
    if (!area)
        if (RectTransform* f = fillRect.get(); f && f->transform()->parent())
            area = f->transform()->parent()->gameObject()->GetComponent<RectTransform>();
    if (!area) area = GetComponent<RectTransform>();
    vec2 local;
    if (!area || !ScreenPointToLocalPointInRectangle(area, e.position, local)) return;
    const Rect r = area->rect();
    const int axis =
        (direction == SliderDirection::LeftToRight || direction == SliderDirection::RightToLeft) ? 0 : 1;
    const float len = axis == 0 ? r.width : r.height;
    if (len <= 0) return;
    // The local point is relative to the pivot, so the rectangle's minimum is taken off first: 200
    // wide with a centred pivot, r.x is -100 and a local x of 50 gives 150 / 200 = 0.75.
    float t = ((axis == 0 ? local.x - r.x : local.y - r.y)) / len;
    if (direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom) t = 1 - t;
    SetNormalizedValue(t);
}

void Slider::OnPointerDown(PointerEventData& e) {
    Selectable::OnPointerDown(e);
    if (IsInteractable()) UpdateFromPointer(e);
}

void Slider::OnDrag(PointerEventData& e) {
    // Asked on each event, so a slider disabled during a drag stops following the pointer.
    if (IsInteractable()) UpdateFromPointer(e);
}

void Slider::OnInitializePotentialDrag(PointerEventData& e) {
    // The handle should follow from the first small movement, not after a dead distance.
    e.useDragThreshold = false;
}

}  // namespace engine
