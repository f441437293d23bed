/*
 * Computes rectangles from anchors, pivot and size delta, and keeps the anchored position and the
 * Transform's local position in step. Sizes are worked out on demand by walking up the parents.
 * Sync reconciles the two positions in either direction, using the parent, reference point and
 * local position remembered from its last run. Code that reads or replaces the anchored position,
 * or needs the matrix, therefore calls Sync first.
 */
#include "engine/ui/RectTransform.h"

#include "engine/core/FieldTraits.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/detail/UiKinds.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(RectTransform)

void RectTransform::Describe(Describer& d) {
    Component::Describe(d);
    d.Field("anchorMin", &RectTransform::anchorMin_);
    d.Field("anchorMax", &RectTransform::anchorMax_);
    d.Field("pivot", &RectTransform::pivot_);
    d.Field("anchoredPosition", &RectTransform::anchoredPosition_);
    d.Field("sizeDelta", &RectTransform::sizeDelta_);
}

RectTransform::RectTransform() {
    ++editCount_;
}

void RectTransform::Awake() {
    Sync();
}

Rect RectTransform::ParentRect() const {
    const Transform* t = transform();
    const Transform* p = t ? t->parent() : nullptr;
    // Without a parent rectangle the result is empty, so the size comes from sizeDelta_ alone.
    if (!p) return {};
    const RectTransform* prt = detail::FindRectTransform(p->gameObject());
    return prt ? prt->rect() : Rect{};
}

vec2 RectTransform::ReferencePoint(const Rect& parent) const {
    // The pivot picks a point between the anchors: a parent spanning -100 to 100, anchors 0 and 1
    // and pivot 0.25 give -50.
    const vec2 a = anchorMin_ + (anchorMax_ - anchorMin_) * pivot_;
    return RectMin(parent) + RectSize(parent) * a;
}

Rect RectTransform::rect() const {
    return RectInParent(ParentRect());
}

Rect RectTransform::RectInParent(const Rect& parent) const {
    // The origin is the pivot. A parent 200 wide, anchors 0 and 1 and a delta of -20 give a width
    // of 180, from -90 to 90 with pivot 0.5.
    const vec2 s = RectSize(parent) * (anchorMax_ - anchorMin_) + sizeDelta_;
    return {-pivot_.x * s.x, -pivot_.y * s.y, s.x, s.y};
}

vec2 RectTransform::size() const {
    return RectSize(rect());
}

void RectTransform::Sync() const {
    if (transform()) SyncInParent(ParentRect());
}

// The first run lets the anchored position win over the Transform. Later, a direct write is
// measured from the old ref_, where it was made, so a parent resize still carries it along:
// written to 30 with ref_ 0 and a new reference of 50, it ends at 80.
void RectTransform::SyncInParent(const Rect& parentRect) const {
    Transform* t = transform();
    if (!t) return;
    const Transform* parent = t->parent();
    const vec2 ref = ReferencePoint(parentRect);
    vec3 lp = t->localPosition();
    const vec2 local{lp.x, lp.y};
    if (!synced_) {
        synced_ = true;
        lastParent_ = parent;
    } else if (parent != lastParent_) {
        // Re-parented: the Transform already holds the pose the move asked for.
        anchoredPosition_ = local - ref;
        lastParent_ = parent;
    } else if (local != lastLocal_) {
        // Someone wrote the Transform directly.
        anchoredPosition_ = local - ref_;
    }
    ref_ = ref;
    const vec2 target = ref + anchoredPosition_;
    // Remembered so that the next run does not take this write for someone else's.
    lastLocal_ = target;
    if (target != local) {
        lp.x = target.x;
        lp.y = target.y;
        t->SetLocalPosition(lp);
    }
}

vec2 RectTransform::anchoredPosition() const {
    Sync();
    return anchoredPosition_;
}

void RectTransform::SetAnchoredPosition(vec2 p) {
    // Takes in a pending Transform write first; otherwise the second Sync would find it and
    // overwrite p.
    Sync();
    anchoredPosition_ = p;
    Sync();
}

void RectTransform::SetPivot(vec2 p) {
    // Unity keeps the anchored position when the pivot moves, so the rectangle shifts.
    Sync();
    Edit(pivot_, p);
    Sync();
}

void RectTransform::SetSizeWithCurrentAnchors(int axis, float size) {
    if (axis < 0 || axis > 1) return;
    const Rect parent = ParentRect();
    // The anchors' share is subtracted: size 150 with 200 from the parent stores a delta of -50.
    const float anchored = RectSize(parent)[axis] * (anchorMax_[axis] - anchorMin_[axis]);
    vec2 s = sizeDelta_;
    s[axis] = size - anchored;
    Edit(sizeDelta_, s);
}

void RectTransform::GetWorldCorners(vec3 corners[4]) const {
    // The matrix comes from the Transform, which may lag behind the anchored values until synced.
    Sync();
    const Rect r = rect();
    const mat4 m = transform()->localToWorldMatrix();
    const vec2 c[4] = {
        {r.xMin(), r.yMin()}, {r.xMin(), r.yMax()}, {r.xMax(), r.yMax()}, {r.xMax(), r.yMin()}};
    for (int i = 0; i < 4; ++i) corners[i] = vec3(m * vec4(c[i], 0, 1));
}

void RectTransform::GetCornersIn(const Transform* space, vec2 corners[4]) const {
    Sync();
    const Rect r = rect();
    mat4 m = transform()->localToWorldMatrix();
    // With a null space the corners stay in world space; z is dropped either way.
    if (space) m = space->worldToLocalMatrix() * m;
    const vec2 c[4] = {
        {r.xMin(), r.yMin()}, {r.xMin(), r.yMax()}, {r.xMax(), r.yMax()}, {r.xMax(), r.yMin()}};
    for (int i = 0; i < 4; ++i) corners[i] = vec2(m * vec4(c[i], 0, 1));
}

// Keeps overwriting root on the way up, so the topmost canvas wins over nested ones.
Canvas* RootCanvasOf(const Component* c) {
    Canvas* root = nullptr;
    for (const GameObject* o = c ? c->gameObject() : nullptr; o; o = o->parentObject())
        if (Canvas* k = o->GetComponent<Canvas>()) root = k;
    return root;
}

// Goes from pixels to canvas, world and then local space; on false, local is left unwritten.
bool ScreenPointToLocalPointInRectangle(const RectTransform* rect, vec2 pixels, vec2& local) {
    Canvas* canvas = RootCanvasOf(rect);
    if (!rect || !canvas) return false;
    const vec2 onCanvas = canvas->ScreenToCanvas(pixels);
    const mat4 m = rect->transform()->worldToLocalMatrix() * canvas->transform()->localToWorldMatrix();
    local = vec2(m * vec4(onCanvas, 0, 1));
    return true;
}

}  // namespace engine
