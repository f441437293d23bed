#pragma once
// Base of the widgets that react to the pointer (Button, Slider, Toggle): the interactable flag
// and the look of each state, as a colour tint of the target graphic or a swap of its sprite.
// A widget is interactable when its flag is set and no CanvasGroup above says otherwise.
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/PointerEvents.h"

namespace engine {

class Graphic;
class Sprite;

enum class Transition { None, ColorTint, SpriteSwap };
ENGINE_ENUM(Transition, {"None", Transition::None}, {"ColorTint", Transition::ColorTint},
            {"SpriteSwap", Transition::SpriteSwap})

struct ColorBlock {
    Color normalColor{1, 1, 1, 1};
    Color highlightedColor{0.96f, 0.96f, 0.96f, 1};
    Color pressedColor{0.78f, 0.78f, 0.78f, 1};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    float colorMultiplier = 1;
    static void Describe(Describer& d);
};

struct SpriteState {
    std::shared_ptr<Sprite> highlightedSprite;
    std::shared_ptr<Sprite> pressedSprite;
    std::shared_ptr<Sprite> disabledSprite;
    static void Describe(Describer& d);
};

enum class SelectionState { Normal, Highlighted, Pressed, Disabled };

class Selectable : public Component,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler {
public:
    static void Describe(Describer& d);

    bool interactable = true;
    Transition transition = Transition::ColorTint;
    Ref<Graphic> targetGraphic;  // null: the Graphic on this object
    ColorBlock colors;
    SpriteState spriteState;

    bool IsInteractable() const;
    SelectionState currentState() const;
    bool isPressed() const { return pressed_; }

    void OnPointerDown(PointerEventData& e) override;
    void OnPointerUp(PointerEventData& e) override;
    void OnPointerEnter(PointerEventData& e) override;
    void OnPointerExit(PointerEventData& e) override;

    // Applies the look of the current state (the UI system calls it before drawing).
    void UpdateVisual();

    void Awake() override;
    void OnDisable() override;

protected:
    Graphic* graphic() const;

private:
    bool pressed_ = false;
    bool hovered_ = false;
};

}  // namespace engine
