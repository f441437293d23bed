/*
 * Fills the type table that the inline lookup reads first. A miss comes here, tests the component
 * with dynamic_cast against each kind, and stores the bits for later calls while there is room.
 * Entries are never removed or changed, so the first empty slot in a probe run proves the type
 * absent.
 */
#include "engine/ui/detail/UiKinds.h"

#include "engine/render/Renderer.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Mask.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"

namespace engine::detail {

UiKindSlot g_uiKindSlots[kUiKindSlots];

namespace {
std::uint16_t Classify(const Component* c) {
    std::uint16_t k = 0;
    if (dynamic_cast<const RectTransform*>(c)) k |= kUiRectTransform;
    if (dynamic_cast<const GridLayoutGroup*>(c)) k |= kUiGridLayoutGroup;
    if (dynamic_cast<const Slider*>(c)) k |= kUiSlider;
    if (dynamic_cast<const Toggle*>(c)) k |= kUiToggle;
    if (dynamic_cast<const Selectable*>(c)) k |= kUiSelectable;
    if (dynamic_cast<const Graphic*>(c)) k |= kUiGraphic;
    if (dynamic_cast<const CanvasGroup*>(c)) k |= kUiCanvasGroup;
    if (dynamic_cast<const Mask*>(c)) k |= kUiMask;
    if (dynamic_cast<const Renderer*>(c)) k |= kUiRenderer;
    return k;
}
}  // namespace

std::uint16_t UiKindsOfSlow(const Component* c, const std::type_info* t) {
    // Filled slots; storing stops at 256 of the 512.
    static std::size_t used = 0;
    std::size_t i = UiKindHash(t);
    // The mask wraps the walk from slot 511 to 0, which works only because the table size is a
    // power of two.
    for (std::size_t probes = 0; probes < kUiKindSlots; ++probes, i = (i + 1) & (kUiKindSlots - 1)) {
        UiKindSlot& s = g_uiKindSlots[i];
        if (s.type == t) return s.kinds;
        if (s.type) continue;
        const std::uint16_t k = Classify(c);
        // Half full at most, so a probe run stays short; past that types are classified each time.
        if (2 * (used + 1) <= kUiKindSlots) {
            s = {t, k};
            ++used;
        }
        return k;
    }
    return Classify(c);
}

}  // namespace engine::detail
