/*
 * Moves a content rectangle behind a view, by pointer drags and by leftover speed. Bounds measures
 * both rectangles in the view's space, and CalculateOffset turns them into the correction that
 * closes a gap at an edge. The drag handlers place the content while dragging_ is set; LateUpdate
 * measures velocity_ from that movement and, once the drag ends, spends it on gliding or springing
 * back. LateUpdate also reports a changed normalised position, whatever moved the content.
 */
#include "engine/ui/ScrollRect.h"

#include <cmath>
#include <limits>

#include "engine/core/Time.h"
#include "engine/ui/UiEventTraits.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(ScrollRect)

void ScrollRect::Describe(Describer& d) {
    Component::Describe(d);
    d.Field("content", &ScrollRect::content);
    d.Field("viewport", &ScrollRect::viewport);
    d.Field("horizontal", &ScrollRect::horizontal);
    d.Field("vertical", &ScrollRect::vertical);
    d.Field("movementType", &ScrollRect::movementType);
    d.Field("elasticity", &ScrollRect::elasticity);
    d.Field("inertia", &ScrollRect::inertia);
    d.Field("decelerationRate", &ScrollRect::decelerationRate);
    d.Field("onValueChanged", &ScrollRect::onValueChanged);
}

namespace {
// Shortens a pull past the edge so that it grows ever more slowly and stays below viewSize. A pull
// of 100 in a view of 100 gives (1 - 1 / 1.55) * 100, about 35.5.
float RubberDelta(float overStretching, float viewSize) {
    if (viewSize <= 0) return 0;
    return (1 - 1 / (std::fabs(overStretching) * 0.55f / viewSize + 1)) * viewSize *
           (overStretching < 0 ? -1.f : 1.f);
}

// A critically damped spring towards the target (the usual game-engine SmoothDamp).
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2 / smoothTime;
    const float x = omega * dt;
    const float e = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = current - target;
    const float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * e;
    float out = target + (change + temp) * e;
    if ((target - current > 0) == (out > target)) {
        out = target;
        velocity = dt > 0 ? (out - target) / dt : 0;
    }
    return out;
}
}  // namespace

RectTransform* ScrollRect::viewRect() const {
    if (RectTransform* v = viewport.get()) return v;
    return GetComponent<RectTransform>();
}

void ScrollRect::Bounds(Rect& contentBounds, Rect& viewBounds) const {
    RectTransform* view = viewRect();
    RectTransform* c = content.get();
    viewBounds = view ? view->rect() : Rect{};
    // With content or view missing both bounds are equal, so callers find no gap to correct.
    if (!c || !view) {
        contentBounds = viewBounds;
        return;
    }
    vec2 k[4];
    c->GetCornersIn(view->transform(), k);
    vec2 mn = k[0], mx = k[0];
    for (const vec2& p : k) {
        mn = glm::min(mn, p);
        mx = glm::max(mx, p);
    }
    // Content smaller than the view behaves as if it filled the view around its pivot.
    const vec2 size = mx - mn, vsize = RectSize(viewBounds);
    const vec2 pv = c->pivot();
    for (int a = 0; a < 2; ++a) {
        // For a view 300 high and content 100 high with pivot y 1, diff is 200: the bottom edge
        // drops by 200 and the top stays, so short content rests at the top.
        const float diff = vsize[a] - size[a];
        if (diff > 0) {
            mn[a] -= diff * pv[a];
            mx[a] += diff * (1 - pv[a]);
        }
    }
    contentBounds = Rect(mn.x, mn.y, mx.x - mn.x, mx.y - mn.y);
}

// Returns what must be added after a move by delta for the content to cover the view again. With a
// view from 0 to 100 and content from 10 to 210, minOffset is -10, so the content goes back by 10.
vec2 ScrollRect::CalculateOffset(vec2 delta) const {
    vec2 offset{0};
    if (movementType == MovementType::Unrestricted) return offset;
    Rect cb, vb;
    Bounds(cb, vb);
    vec2 mn = RectMin(cb), mx = RectMax(cb);
    if (horizontal) {
        mn.x += delta.x;
        mx.x += delta.x;
        const float maxOffset = vb.xMax() - mx.x, minOffset = vb.xMin() - mn.x;
        if (minOffset < -0.001f)
            offset.x = minOffset;
        else if (maxOffset > 0.001f)
            offset.x = maxOffset;
    }
    if (vertical) {
        mn.y += delta.y;
        mx.y += delta.y;
        const float maxOffset = vb.yMax() - mx.y, minOffset = vb.yMin() - mn.y;
        if (maxOffset > 0.001f)
            offset.y = maxOffset;
        else if (minOffset < -0.001f)
            offset.y = minOffset;
    }
    return offset;
}

void ScrollRect::SetContentPosition(vec2 p) {
    RectTransform* c = content.get();
    if (!c) return;
    const vec2 cur = c->anchoredPosition();
    if (!horizontal) p.x = cur.x;
    if (!vertical) p.y = cur.y;
    if (p != cur) c->SetAnchoredPosition(p);
}

// Old speed has to go before a drag, or LateUpdate would blend it into the new velocity.
void ScrollRect::OnInitializePotentialDrag(PointerEventData&) {
    velocity_ = vec2(0);
}

void ScrollRect::OnBeginDrag(PointerEventData& e) {
    if (!isActiveAndEnabled() || !content) return;
    if (!ScreenPointToLocalPointInRectangle(viewRect(), e.position, pointerStartLocal_)) return;
    // OnDrag works from the two start positions and not from the previous event, so rounding does
    // not add up.
    contentStartPosition_ = content->anchoredPosition();
    dragging_ = true;
}

void ScrollRect::OnDrag(PointerEventData& e) {
    if (!dragging_ || !isActiveAndEnabled() || !content) return;
    vec2 local;
    if (!ScreenPointToLocalPointInRectangle(viewRect(), e.position, local)) return;
    vec2 position = contentStartPosition_ + (local - pointerStartLocal_);
    const vec2 offset = CalculateOffset(position - content->anchoredPosition());
    // This puts the content exactly at the edge; Elastic then gives back part of the pull. Dragged
    // 100 too far right in a view 100 wide, it ends about 35.5 past the edge.
    position += offset;
    if (movementType == MovementType::Elastic) {
        Rect cb, vb;
        Bounds(cb, vb);
        if (offset.x != 0) position.x -= RubberDelta(offset.x, vb.width);
        if (offset.y != 0) position.y -= RubberDelta(offset.y, vb.height);
    }
    SetContentPosition(position);
}

void ScrollRect::OnEndDrag(PointerEventData&) {
    dragging_ = false;
}

void ScrollRect::OnDisable() {
    dragging_ = false;
    velocity_ = vec2(0);
    // Otherwise the first frame of a later drag could read a speed out of an outdated position.
    hasPrev_ = false;
}

void ScrollRect::LateUpdate() {
    RectTransform* c = content.get();
    if (!c) return;
    const float dt = Time::unscaledDeltaTime();
    if (dt <= 0) return;
    const vec2 offset = CalculateOffset(vec2(0));
    if (!dragging_ && (offset != vec2(0) || velocity_ != vec2(0))) {
        vec2 position = c->anchoredPosition();
        for (int a = 0; a < 2; ++a) {
            if (movementType == MovementType::Elastic && offset[a] != 0) {
                float v = velocity_[a];
                position[a] = SmoothDamp(position[a], position[a] + offset[a], v, elasticity, dt);
                if (std::fabs(v) < 1) v = 0;
                velocity_[a] = v;
            } else if (inertia) {
                // The power of dt makes the slowdown independent of the frame rate: at 0.135 a
                // speed of 1000 falls to about 367 after half a second.
                velocity_[a] *= std::pow(decelerationRate, dt);
                if (std::fabs(velocity_[a]) < 1) velocity_[a] = 0;
                position[a] += velocity_[a] * dt;
            } else {
                velocity_[a] = 0;
            }
        }
        // The glide may have crossed an edge in this step, so the position is corrected before it
        // is written.
        if (movementType == MovementType::Clamped)
            position += CalculateOffset(position - c->anchoredPosition());
        SetContentPosition(position);
    }
    const vec2 now = c->anchoredPosition();
    if (dragging_ && inertia && hasPrev_) {
        const vec2 v = (now - prevPosition_) / dt;
        // Blending evens out jerky steps: a frame of 0.02 s takes a fifth of the new speed, one of
        // 0.1 s or longer takes all of it.
        velocity_ = glm::mix(velocity_, v, std::min(dt * 10, 1.f));
    }
    if (!horizontal) velocity_.x = 0;
    if (!vertical) velocity_.y = 0;
    prevPosition_ = now;
    hasPrev_ = true;
    const vec2 n = normalizedPosition();
    if (n != lastNormalized_) {
        // The initial -1 means nothing was read yet; the first reading is stored without an event.
        const bool first = lastNormalized_ == vec2(-1);
        lastNormalized_ = n;
        if (!first) onValueChanged.Invoke(gameObject(), n);
    }
}

float ScrollRect::Normalized(int axis) const {
    Rect cb, vb;
    Bounds(cb, vb);
    const float cs = RectSize(cb)[axis], vs = RectSize(vb)[axis];
    const float cmin = RectMin(cb)[axis], vmin = RectMin(vb)[axis];
    if (cs - vs <= 0.0001f) return vmin > cmin + 0.001f ? 1.f : 0.f;
    // A view from 0 to 100 over content from -50 to 250 gives 50 / 200 = 0.25. Content pulled past
    // an edge reads below 0 or above 1.
    return (vmin - cmin) / (cs - vs);
}

void ScrollRect::SetNormalized(int axis, float v) {
    RectTransform* c = content.get();
    if (!c) return;
    Rect cb, vb;
    Bounds(cb, vb);
    const float hidden = RectSize(cb)[axis] - RectSize(vb)[axis];
    // The inverse of Normalized: 0.25 with 200 hidden puts the content's minimum 50 below the
    // view's.
    const float wantedMin = RectMin(vb)[axis] - v * hidden;
    vec2 p = c->anchoredPosition();
    const float shift = wantedMin - RectMin(cb)[axis];
    if (std::fabs(shift) < 0.001f) return;
    p[axis] += shift;
    c->SetAnchoredPosition(p);
    velocity_[axis] = 0;
}

float ScrollRect::horizontalNormalizedPosition() const {
    return Normalized(0);
}
void ScrollRect::SetHorizontalNormalizedPosition(float v) {
    SetNormalized(0, v);
}
float ScrollRect::verticalNormalizedPosition() const {
    return Normalized(1);
}
void ScrollRect::SetVerticalNormalizedPosition(float v) {
    SetNormalized(1, v);
}
void ScrollRect::SetNormalizedPosition(vec2 p) {
    SetNormalized(0, p.x);
    SetNormalized(1, p.y);
}

}  // namespace engine
