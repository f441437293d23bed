#pragma once
// A scroll view: dragging moves the content inside the viewport; after release the content keeps
// moving and slows down (inertia), and springs back inside its bounds (elastic) or stops at them
// (clamped). Normalised positions run 0..1 (0 = left / bottom). Drags that start on buttons inside
// the content reach the scroll view, which buttons do not handle. Runs on unscaled time.
#include "engine/core/Object.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiBinding.h"

namespace engine {

enum class MovementType { Unrestricted, Elastic, Clamped };
ENGINE_ENUM(MovementType, {"Unrestricted", MovementType::Unrestricted}, {"Elastic", MovementType::Elastic},
            {"Clamped", MovementType::Clamped})

class ScrollRect : public Component,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler {
    ENGINE_COMPONENT(ScrollRect)
public:
    static void Describe(Describer& d);

    Ref<RectTransform> content;
    Ref<RectTransform> viewport;  // null: this object's rectangle
    bool horizontal = true;
    bool vertical = true;
    MovementType movementType = MovementType::Elastic;
    float elasticity = 0.1f;
    bool inertia = true;
    float decelerationRate = 0.135f;  // velocity kept after one second
    UiEvent<vec2> onValueChanged;     // bindings get no argument

    vec2 velocity() const { return velocity_; }
    void SetVelocity(vec2 v) { velocity_ = v; }
    void StopMovement() { velocity_ = vec2(0); }
    bool dragging() const { return dragging_; }

    vec2 normalizedPosition() const { return {horizontalNormalizedPosition(), verticalNormalizedPosition()}; }
    void SetNormalizedPosition(vec2 p);
    float horizontalNormalizedPosition() const;
    void SetHorizontalNormalizedPosition(float v);
    float verticalNormalizedPosition() const;
    void SetVerticalNormalizedPosition(float v);

    void OnInitializePotentialDrag(PointerEventData& e) override;
    void OnBeginDrag(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnEndDrag(PointerEventData& e) override;

    void LateUpdate() override;
    void OnDisable() override;

private:
    RectTransform* viewRect() const;
    // The content's rectangle and the view's, in the view's space.
    void Bounds(Rect& contentBounds, Rect& viewBounds) const;
    vec2 CalculateOffset(vec2 delta) const;
    void SetContentPosition(vec2 p);
    void SetNormalized(int axis, float v);
    float Normalized(int axis) const;

    bool dragging_ = false;
    vec2 pointerStartLocal_{0};
    vec2 contentStartPosition_{0};
    vec2 velocity_{0};
    vec2 prevPosition_{0};
    bool hasPrev_ = false;
    vec2 lastNormalized_{-1};
};

}  // namespace engine
