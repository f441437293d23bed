#pragma once
// The rectangle of a UI element, a component next to the object's Transform.
//
// The Transform stays the one place that holds the element's pose: the RectTransform keeps the
// Transform's local position in step with its anchored position. The anchored position is the
// offset of the pivot from the anchor reference point (the anchors' box in the parent's rectangle,
// interpolated by the pivot); the rectangle's size is the anchors' box plus sizeDelta. A write to
// the Transform's local position (tweens, code) moves the element and shows in anchoredPosition();
// when the parent's rectangle changes, the anchored position is kept and the local position
// follows. Rectangles are computed from the sizes up the parent chain, with no drawing involved.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class Canvas;

// Rect (engine/core/Math.h): x, y of the minimum corner, then the size.
inline vec2 RectMin(const Rect& r) {
    return {r.x, r.y};
}
inline vec2 RectMax(const Rect& r) {
    return {r.x + r.width, r.y + r.height};
}
inline vec2 RectSize(const Rect& r) {
    return {r.width, r.height};
}

class RectTransform : public Component {
    ENGINE_COMPONENT(RectTransform)
public:
    static void Describe(Describer& d);

    RectTransform();

    vec2 anchorMin() const { return anchorMin_; }
    void SetAnchorMin(vec2 a) { Edit(anchorMin_, a); }
    vec2 anchorMax() const { return anchorMax_; }
    void SetAnchorMax(vec2 a) { Edit(anchorMax_, a); }
    vec2 pivot() const { return pivot_; }
    void SetPivot(vec2 p);
    vec2 sizeDelta() const { return sizeDelta_; }
    void SetSizeDelta(vec2 s) { Edit(sizeDelta_, s); }
    vec2 anchoredPosition() const;
    void SetAnchoredPosition(vec2 p);
    // Sets the size along one axis (0 = width, 1 = height) whatever the anchors.
    void SetSizeWithCurrentAnchors(int axis, float size);

    // The rectangle in the element's own space: its pivot at the origin.
    Rect rect() const;
    vec2 size() const;
    // The four corners in world space: bottom-left, top-left, top-right, bottom-right.
    void GetWorldCorners(vec3 corners[4]) const;
    // The corners of the rectangle in the space of another transform (the canvas), same order.
    void GetCornersIn(const Transform* space, vec2 corners[4]) const;

    // Brings the Transform's local position in step (layout passes call it top-down; reads call it).
    void Sync() const;
    // The same two for a caller that already knows the parent's rectangle (what rect() of the
    // parent's RectTransform returns, or an empty one when the parent has none): the layout pass,
    // which walks top-down.
    void SyncInParent(const Rect& parent) const;
    Rect RectInParent(const Rect& parent) const;
    // Moves whenever a rectangle field (anchors, pivot, size) of any RectTransform changes or one
    // is made: a rectangle worked out earlier still holds while this and Transform::changeCount
    // (parents) have not moved and no RectTransform was destroyed.
    static unsigned long editCount() { return editCount_; }

    void Awake() override;

private:
    void Edit(vec2& field, vec2 v) {
        if (field == v) return;
        field = v;
        ++editCount_;
    }
    static inline unsigned long editCount_ = 0;

    Rect ParentRect() const;
    vec2 ReferencePoint(const Rect& parent) const;

    vec2 anchorMin_{0.5f, 0.5f};
    vec2 anchorMax_{0.5f, 0.5f};
    vec2 pivot_{0.5f, 0.5f};
    vec2 sizeDelta_{100, 100};
    mutable vec2 anchoredPosition_{0, 0};
    // Sync state (not copied: a copy starts from its fields).
    mutable bool synced_ = false;
    mutable vec2 ref_{0, 0};
    mutable vec2 lastLocal_{0, 0};
    mutable const Transform* lastParent_ = nullptr;
};

// A window pixel (bottom-left origin) in the rectangle's own space, through its root canvas; false
// when the element is under no canvas.
bool ScreenPointToLocalPointInRectangle(const RectTransform* rect, vec2 pixels, vec2& local);
// The root canvas above an element (the topmost one), or null.
Canvas* RootCanvasOf(const Component* c);

}  // namespace engine
