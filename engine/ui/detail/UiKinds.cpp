#include "engine/ui/detail/UiKinds.h"

#include <typeinfo>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/render/Renderer.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"

namespace engine::detail {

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

// Open addressing on the type_info's address. Two type_info objects of one type (a type seen
// through two shared libraries) only make two entries with the same bits.
struct KindTable {
    struct Slot {
        const std::type_info* type = nullptr;
        std::uint16_t kinds = 0;
    };
    std::vector<Slot> slots = std::vector<Slot>(64);
    size_t used = 0;

    static size_t Hash(const std::type_info* t, size_t mask) {
        return ((reinterpret_cast<std::uintptr_t>(t) >> 4) * 0x9E3779B97F4A7C15ull >> 32) & mask;
    }
    std::uint16_t Find(const Component* c) {
        const std::type_info* t = &typeid(*c);
        const size_t mask = slots.size() - 1;
        for (size_t i = Hash(t, mask);; i = (i + 1) & mask) {
            Slot& s = slots[i];
            if (s.type == t) return s.kinds;
            if (!s.type) break;
        }
        const std::uint16_t k = Classify(c);
        Insert(t, k);
        return k;
    }
    void Insert(const std::type_info* t, std::uint16_t k) {
        if (2 * (used + 1) > slots.size()) {
            std::vector<Slot> old(slots.size() * 2);
            old.swap(slots);
            used = 0;
            for (const Slot& s : old)
                if (s.type) Insert(s.type, s.kinds);
        }
        const size_t mask = slots.size() - 1;
        size_t i = Hash(t, mask);
        while (slots[i].type) i = (i + 1) & mask;
        slots[i] = {t, k};
        ++used;
    }
};
}  // namespace

std::uint16_t UiKindsOf(const Component* c) {
    static KindTable table;  // the UI runs on the main thread only
    return table.Find(c);
}

RectTransform* FindRectTransform(const GameObject* obj) {
    for (const auto& c : obj->components())
        if (c->alive() && (UiKindsOf(c.get()) & kUiRectTransform))
            return static_cast<RectTransform*>(c.get());
    return nullptr;
}

}  // namespace engine::detail
