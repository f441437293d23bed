#pragma once
// What a component is to the UI passes (a rectangle, a widget to refresh, a graphic to draw ...),
// worked out once per dynamic type: the layout and drawing walks look at every component of every
// element several times a frame, and a failed dynamic_cast through the widgets' multiple bases
// costs a few hundred instructions.
#include <cstdint>

namespace engine {
class Component;
class GameObject;
class RectTransform;
}  // namespace engine

namespace engine::detail {

enum UiKind : std::uint16_t {
    kUiRectTransform = 1 << 0,
    kUiGridLayoutGroup = 1 << 1,
    kUiSlider = 1 << 2,
    kUiToggle = 1 << 3,
    kUiSelectable = 1 << 4,
    kUiGraphic = 1 << 5,
    kUiCanvasGroup = 1 << 6,
    kUiMask = 1 << 7,
    kUiRenderer = 1 << 8,
};

// The UiKind bits of c's dynamic type (a type derived from Slider has kUiSlider and kUiSelectable).
std::uint16_t UiKindsOf(const Component* c);

// The first alive RectTransform on the object, as GetComponent<RectTransform> finds it.
RectTransform* FindRectTransform(const GameObject* obj);

}  // namespace engine::detail
