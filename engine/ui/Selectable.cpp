/*
 * Turns pointer events into the look of a widget. The handlers record only two flags, hovered and
 * pressed; currentState combines them with IsInteractable each time it is asked, and UpdateVisual
 * applies the result to the graphic. Because the state is not stored, a change to a CanvasGroup
 * further up shows at the next UpdateVisual without any notification.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/FieldTraits.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/detail/UiKinds.h"

namespace engine {

void ColorBlock::Describe(Describer& d) {
    d.Field("normalColor", &ColorBlock::normalColor);
    d.Field("highlightedColor", &ColorBlock::highlightedColor);
    d.Field("pressedColor", &ColorBlock::pressedColor);
    d.Field("disabledColor", &ColorBlock::disabledColor);
    d.Field("colorMultiplier", &ColorBlock::colorMultiplier);
}

void SpriteState::Describe(Describer& d) {
    d.Field("highlightedSprite", &SpriteState::highlightedSprite);
    d.Field("pressedSprite", &SpriteState::pressedSprite);
    d.Field("disabledSprite", &SpriteState::disabledSprite);
}

void Selectable::Describe(Describer& d) {
    Component::Describe(d);
    d.Field("interactable", &Selectable::interactable);
    d.Field("transition", &Selectable::transition);
    d.Field("targetGraphic", &Selectable::targetGraphic);
    d.Field("colors", &Selectable::colors);
    d.Field("spriteState", &Selectable::spriteState);
}

void Selectable::Awake() {
    UpdateVisual();
}

Graphic* Selectable::graphic() const {
    if (Graphic* g = targetGraphic.get()) return g;
    // The kind bits are tested first because the static_cast does no check of its own.
    for (const auto& c : gameObject()->components())
        if (c->alive() && (detail::UiKindsOf(c.get()) & detail::kUiGraphic))
            return static_cast<Graphic*>(c.get());
    return nullptr;
}

// Walks from this object to the root, and a single enabled group that is not interactable is
// enough to refuse. A group with ignoreParentGroups ends the walk, but its own flag is tested
// before that, so it can still refuse.
bool Selectable::IsInteractable() const {
    if (!interactable || !isActiveAndEnabled()) return false;
    for (const GameObject* o = gameObject(); o; o = o->parentObject()) {
        for (const auto& c : o->components()) {
            if (!(detail::UiKindsOf(c.get()) & detail::kUiCanvasGroup)) continue;
            const auto* g = static_cast<const CanvasGroup*>(c.get());
            if (!g->alive() || !g->enabled()) continue;
            if (!g->interactable) return false;
            if (g->ignoreParentGroups) return true;
        }
    }
    return true;
}

SelectionState Selectable::currentState() const {
    if (!IsInteractable()) return SelectionState::Disabled;
    // Pressed comes before hovered: a widget held down keeps its pressed look when the pointer
    // slides off, since OnPointerExit clears only hovered_.
    if (pressed_) return SelectionState::Pressed;
    if (hovered_) return SelectionState::Highlighted;
    return SelectionState::Normal;
}

void Selectable::OnPointerDown(PointerEventData&) {
    if (IsInteractable()) pressed_ = true;
    UpdateVisual();
}
void Selectable::OnPointerUp(PointerEventData&) {
    // Cleared without asking IsInteractable, or a widget disabled while held down would stay
    // pressed.
    pressed_ = false;
    UpdateVisual();
}
void Selectable::OnPointerEnter(PointerEventData&) {
    hovered_ = true;
    UpdateVisual();
}
void Selectable::OnPointerExit(PointerEventData&) {
    hovered_ = false;
    UpdateVisual();
}

void Selectable::OnDisable() {
    // Stale flags would bring the widget back highlighted or pressed when it is enabled again.
    pressed_ = hovered_ = false;
    UpdateVisual();
}

void Selectable::UpdateVisual() {
    Graphic* g = graphic();
    if (!g) return;
    const SelectionState s = currentState();
    switch (transition) {
        case Transition::None:
            g->SetTint(Color::White());
            break;
        case Transition::ColorTint: {
            Color c = colors.normalColor;
            if (s == SelectionState::Highlighted) c = colors.highlightedColor;
            if (s == SelectionState::Pressed) c = colors.pressedColor;
            if (s == SelectionState::Disabled) c = colors.disabledColor;
            const float k = colors.colorMultiplier;
            // Each channel is capped at 1 after scaling: with a multiplier of 2, a pressed grey of
            // 0.78 becomes 1. Alpha scales too, so a disabled alpha of 0.5 becomes opaque.
            g->SetTint(Color(std::min(c.r * k, 1.f), std::min(c.g * k, 1.f), std::min(c.b * k, 1.f),
                             std::min(c.a * k, 1.f)));
            break;
        }
        case Transition::SpriteSwap: {
            g->SetTint(Color::White());
            auto* img = dynamic_cast<Image*>(g);
            if (!img) break;
            // Stays null in the normal state or when no sprite is given, and writing that null
            // takes back an earlier swap.
            std::shared_ptr<Sprite> swap;
            if (s == SelectionState::Highlighted) swap = spriteState.highlightedSprite;
            if (s == SelectionState::Pressed) swap = spriteState.pressedSprite;
            if (s == SelectionState::Disabled) swap = spriteState.disabledSprite;
            img->overrideSprite = swap;
            break;
        }
    }
}

}  // namespace engine
