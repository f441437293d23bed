/*
 * Settles a horizontal scroll view on one of three fixed pages. A press stops the glide and
 * records the position, drags go straight to the scroll view, and the release compares positions
 * to choose a page. Update then eases the view there. The current index changes as soon as a page
 * is chosen, before the view arrives.
 */
#include "screens/widgets/ScrollLogic.h"

#include <algorithm>
#include <cmath>

#include "engine/core/FieldTraits.h"
#include "engine/core/Time.h"
#include "engine/ui/ScrollRect.h"

namespace Rotmarch {

ENGINE_REGISTER_COMPONENT(ScrollLogic)

void ScrollLogic::Describe(engine::Describer& d) {
    engine::Component::Describe(d);
    d.Field("scroll", &ScrollLogic::scroll);
    d.Field("smooth", &ScrollLogic::smooth);
    d.Method("OnSwitchChapter", &ScrollLogic::OnSwitchChapter);
}

float ScrollLogic::Position() const {
    return scroll ? scroll->horizontalNormalizedPosition() : 0.f;
}

void ScrollLogic::SetPosition(float p) {
    if (scroll) scroll->SetHorizontalNormalizedPosition(p);
}

void ScrollLogic::OnPointerDown(engine::PointerEventData& e) {
    (void)e;
    canLerp = false;
    PreHorizontalNormalizedPosition = Position();
}

void ScrollLogic::OnPointerUp(engine::PointerEventData& e) {
    (void)e;
    if (!canLerp) DoLerp();
}

void ScrollLogic::DoDrag(engine::PointerEventData& e) {
    if (scroll) scroll->OnDrag(e);
}

void ScrollLogic::BeginDrag(engine::PointerEventData& e) {
    if (scroll) scroll->OnBeginDrag(e);
}

void ScrollLogic::EndDrag(engine::PointerEventData& e) {
    if (scroll) scroll->OnEndDrag(e);
}

void ScrollLogic::OnSwitchChapter(int dir) {
    const int next = curIndex + dir;
    // A step past either end is ignored, not clamped, so a glide under way carries on.
    if (next < 0 || next > LastPage() || next == curIndex) return;
    LerpToPage(next);
}

void ScrollLogic::LerpToPage(int index) {
    curIndex = std::clamp(index, 0, LastPage());
    lerpTarget = PageIndex[curIndex];
    canLerp = true;
}

void ScrollLogic::SetPageIndex(int index) {
    curIndex = std::clamp(index, 0, LastPage());
    // Without this, a running glide would pull the view back to its old target.
    canLerp = false;
    SetPosition(PageIndex[curIndex]);
}

void ScrollLogic::DoLerp() {
    const float moved = Position() - PreHorizontalNormalizedPosition;
    // One page at most, however long the drag: from page 0, a release at 0.8 selects page 1 and
    // the view glides back to 0.5.
    if (std::fabs(moved) >= kPageTurn) curIndex = std::clamp(curIndex + (moved > 0 ? 1 : -1), 0, LastPage());
    LerpToPage(curIndex);
}

void ScrollLogic::Update() {
    if (!canLerp) return;
    const float now = Position();
    // Covers a share of the remaining distance, so the glide slows as it nears the page. Clamping
    // the share to 1 prevents overshoot after a long frame.
    float next = now + (lerpTarget - now) * std::clamp(engine::Time::deltaTime() * smooth, 0.f, 1.f);
    if (std::fabs(next - lerpTarget) < kSnapped) {
        next = lerpTarget;
        canLerp = false;
    }
    SetPosition(next);
}

}  // namespace Rotmarch
