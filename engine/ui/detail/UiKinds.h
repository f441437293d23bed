#pragma once
// What a component is to the UI passes (a rectangle, a widget to refresh, a graphic to draw ...),
// worked out once per dynamic type: the layout and drawing walks look at every component of every
// element several times a frame, and a failed dynamic_cast through the widgets' multiple bases
// costs a few hundred instructions.
#include <cstddef>
#include <cstdint>
#include <typeinfo>

#include "engine/core/Component.h"
#include "engine/ui/RectTransform.h"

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

// Open addressing on the type_info's address, a fixed table (the UI runs on the main thread). Two
// type_info objects of one type (a type seen through two shared libraries) only make two entries
// with the same bits.
struct UiKindSlot {
    const std::type_info* type = nullptr;
    std::uint16_t kinds = 0;
};
inline constexpr std::size_t kUiKindSlots = 512;
extern UiKindSlot g_uiKindSlots[kUiKindSlots];

inline std::size_t UiKindHash(const std::type_info* t) {
    return ((reinterpret_cast<std::uintptr_t>(t) >> 4) * 0x9E3779B97F4A7C15ull >> 55) & (kUiKindSlots - 1);
}

std::uint16_t UiKindsOfSlow(const Component* c, const std::type_info* t);

// The UiKind bits of c's dynamic type (a type derived from Slider has kUiSlider and kUiSelectable).
inline std::uint16_t UiKindsOf(const Component* c) {
    const std::type_info* t = &typeid(*c);
    const UiKindSlot& s = g_uiKindSlots[UiKindHash(t)];
    return s.type == t ? s.kinds : UiKindsOfSlow(c, t);
}

// The first alive RectTransform on the object, as GetComponent<RectTransform> finds it.
inline RectTransform* FindRectTransform(const GameObject* obj) {
    for (const auto& c : obj->components())
        if (c->alive() && (UiKindsOf(c.get()) & kUiRectTransform))
            return static_cast<RectTransform*>(c.get());
    return nullptr;
}

}  // namespace engine::detail
