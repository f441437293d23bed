/*
 * Samples one pointer per Update and turns it into handler calls. Process updates the layout,
 * reads the pointer, raycasts at its position and takes one path: absent, newly pressed, still
 * held, just released or hovering. The press and drag targets and the shared event data carry a
 * gesture across frames until ReleasePointer ends it, while UpdateHover compares the entered chain
 * of objects with the one under the pointer. Handlers receive the same event data throughout, so
 * its fields are set before the calls that need them.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>

#include "engine/core/FieldTraits.h"
#include "engine/input/Input.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/detail/PointerSource.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(EventSystem)

namespace detail {
// A touch takes precedence over the mouse. An ended touch is still present but not held, which
// lets Process deliver the release and click at its position; an absent pointer is released
// without a click.
PointerState ReadPointer() {
    PointerState p;
    if (Input::touchCount() > 0) {
        const Touch t = Input::GetTouch(0);
        p.present = true;
        p.held = t.phase != TouchPhase::Ended && t.phase != TouchPhase::Canceled;
        p.position = t.position;
        p.id = t.fingerId;
        return p;
    }
    if (Input::mouseAsTouch()) return p;  // the mouse shows up as a touch
    // The mouse counts once it has been used (a touch-only session has no pointer between touches).
    static bool mouseSeen = false;
    if (Input::mouseDelta() != vec2(0) || Input::GetMouseButton(0) || Input::GetMouseButtonDown(0))
        mouseSeen = true;
    if (!mouseSeen) return p;
    p.present = true;
    // A quick click pressed and released within one frame reads as held for that frame, so it
    // is pressed now and released (clicked) on the next.
    p.held = Input::GetMouseButton(0) || Input::GetMouseButtonDown(0);
    p.position = Input::mousePosition();
    // Marks the mouse: Process treats ids of zero and above as fingers.
    p.id = -1;
    return p;
}
}  // namespace detail

namespace {
// Kept in the order of enabling, so the last entry is the current one.
std::vector<EventSystem*>& Enabled() {
    static std::vector<EventSystem*> v;
    return v;
}

// Calls fn on every enabled component of the object that implements I.
template <class I, class Fn>
bool ExecuteOn(GameObject* obj, Fn fn) {
    if (!obj || !obj->alive()) return false;
    bool any = false;
    // Copy: a handler may add or remove components.
    std::vector<Component*> comps;
    for (const auto& c : obj->components()) comps.push_back(c.get());
    for (Component* c : comps) {
        // Tested inside the loop because an earlier handler may have disabled this component.
        if (!c->alive() || !c->isActiveAndEnabled()) continue;
        if (I* h = dynamic_cast<I*>(c)) {
            any = true;
            World::Guard(c, "pointer event", [&] { fn(h); });
        }
    }
    // Reports that a handler was found, whatever it did; Process uses this to stop a press at the
    // first object that takes it.
    return any;
}

// Only probes for a handler and calls nothing, so HandlerOf can pick a target before an event is
// sent.
template <class I>
bool Handles(const GameObject* obj) {
    for (const auto& c : obj->components())
        if (c->alive() && c->isActiveAndEnabled() && dynamic_cast<I*>(c.get())) return true;
    return false;
}

// The object itself or the nearest parent with a handler of I.
template <class I>
GameObject* HandlerOf(GameObject* obj) {
    for (GameObject* o = obj; o; o = o->parentObject())
        if (Handles<I>(o)) return o;
    return nullptr;
}
}  // namespace

void EventSystem::Describe(Describer& d) {
    Component::Describe(d);
    d.Field("pixelDragThreshold", &EventSystem::pixelDragThreshold);
}

EventSystem* EventSystem::current() {
    return Enabled().empty() ? nullptr : Enabled().back();
}

std::vector<Graphic*> EventSystem::RaycastAll(vec2 pixels) {
    return UiSystem::Raycast(pixels);
}

bool EventSystem::IsPointerOverGameObject() const {
    return enter_.get() != nullptr;
}

void EventSystem::OnEnable() {
    auto& v = Enabled();
    // Removing first avoids a duplicate entry and moves a re-enabled system to the end, where it
    // becomes current.
    v.erase(std::remove(v.begin(), v.end(), this), v.end());
    v.push_back(this);
    // Makes the next delta zero instead of a jump from a position seen before the component was
    // disabled.
    hadPointer_ = false;
}

void EventSystem::OnDisable() {
    auto& v = Enabled();
    v.erase(std::remove(v.begin(), v.end(), this), v.end());
    // Switching input off lets go of everything without a click.
    ReleasePointer(false);
    UpdateHover(nullptr);
}

void EventSystem::OnDestroy() {
    auto& v = Enabled();
    v.erase(std::remove(v.begin(), v.end(), this), v.end());
}

void EventSystem::Update() {
    Process();
}

// Sends only the differences between two chains: moving from child B to child C of the same parent
// exits B and enters C, while the parent gets neither event.
void EventSystem::UpdateHover(GameObject* hit) {
    // The chain of the new target and its parents.
    std::vector<GameObject*> chain;
    for (GameObject* o = hit; o; o = o->parentObject()) chain.push_back(o);
    data_.pointerEnter = hit;
    enter_ = hit;
    // Exit the ones left, innermost first.
    std::vector<Ref<GameObject>> keep;
    for (auto& r : hovered_) {
        GameObject* o = r.get();
        // A destroyed object drops out of the chain without an exit event.
        if (!o) continue;
        if (std::find(chain.begin(), chain.end(), o) == chain.end())
            ExecuteOn<IPointerExitHandler>(o, [&](IPointerExitHandler* h) { h->OnPointerExit(data_); });
        else
            keep.push_back(r);
    }
    // Enter the new ones, outermost first.
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        GameObject* o = *it;
        const bool had =
            std::any_of(keep.begin(), keep.end(), [&](const Ref<GameObject>& r) { return r.get() == o; });
        if (had) continue;
        ExecuteOn<IPointerEnterHandler>(o, [&](IPointerEnterHandler* h) { h->OnPointerEnter(data_); });
        keep.push_back(o);
    }
    hovered_ = std::move(keep);
}

// Ends a press in a fixed order: pointer up, then click, then end drag. Without a press it does
// nothing, so callers need not check first.
void EventSystem::ReleasePointer(bool allowClick) {
    if (!pressed_) return;
    // Cleared before the handlers run: if one disables this component and OnDisable runs within
    // that call, the nested release returns at once instead of sending the events twice.
    pressed_ = false;
    data_.pointerPress = press_.get();
    data_.pointerDrag = drag_.get();
    if (GameObject* p = press_.get())
        ExecuteOn<IPointerUpHandler>(p, [&](IPointerUpHandler* h) { h->OnPointerUp(data_); });
    if (allowClick && data_.eligibleForClick) {
        // The release point must lead to the pressed object. Pressing a button's label and
        // releasing over its icon still clicks, since both lead up to the button.
        GameObject* clickHandler = HandlerOf<IPointerClickHandler>(enter_.get());
        if (GameObject* p = press_.get(); p && p == clickHandler)
            ExecuteOn<IPointerClickHandler>(p, [&](IPointerClickHandler* h) { h->OnPointerClick(data_); });
    }
    // End drag is sent only if begin drag was, not for a drag target that never passed the
    // threshold.
    if (GameObject* d = drag_.get(); d && data_.dragging)
        ExecuteOn<IEndDragHandler>(d, [&](IEndDragHandler* h) { h->OnEndDrag(data_); });
    data_.dragging = false;
    data_.eligibleForClick = false;
    press_ = nullptr;
    drag_ = nullptr;
    rawPress_ = nullptr;
    data_.pointerPress = data_.pointerDrag = data_.rawPointerPress = nullptr;
}

void EventSystem::Process() {
    if (!isActiveAndEnabled()) return;
    // Comes before the raycast so that hits are tested against the current layout.
    UiSystem::UpdateLayout();
    const detail::PointerState ps = detail::ReadPointer();
    if (!ps.present) {
        ReleasePointer(false);
        UpdateHover(nullptr);
        hadPointer_ = false;
        return;
    }
    const std::vector<Graphic*> hits = UiSystem::Raycast(ps.position);
    GameObject* hit = hits.empty() ? nullptr : hits.front()->gameObject();
    data_.pointerId = ps.id;
    // The first frame with a pointer has no earlier position to subtract, so its delta is zero.
    data_.delta = hadPointer_ ? ps.position - lastPosition_ : vec2(0);
    data_.position = ps.position;
    lastPosition_ = ps.position;
    hadPointer_ = true;

    if (ps.held && !pressed_) {
        UpdateHover(hit);
        pressed_ = true;
        data_.pressPosition = ps.position;
        data_.delta = vec2(0);
        data_.eligibleForClick = true;
        data_.dragging = false;
        // Set before the handlers run, so one that clears it lets the drag begin on the next held
        // frame without the threshold.
        data_.useDragThreshold = true;
        data_.clickCount = 1;
        rawPress_ = hit;
        data_.rawPointerPress = hit;
        GameObject* press = nullptr;
        for (GameObject* o = hit; o && !press; o = o->parentObject())
            if (ExecuteOn<IPointerDownHandler>(o, [&](IPointerDownHandler* h) { h->OnPointerDown(data_); }))
                press = o;
        // A widget with only a click handler still becomes the press target, which ReleasePointer
        // needs for the click.
        if (!press) press = HandlerOf<IPointerClickHandler>(hit);
        press_ = press;
        data_.pointerPress = press;
        // Looked up apart from the press target, so a button can take the press while a parent
        // waits to take the drag.
        GameObject* drag = HandlerOf<IDragHandler>(hit);
        drag_ = drag;
        data_.pointerDrag = drag;
        if (drag)
            ExecuteOn<IInitializePotentialDragHandler>(
                drag, [&](IInitializePotentialDragHandler* h) { h->OnInitializePotentialDrag(data_); });
        return;
    }
    if (ps.held && pressed_) {
        UpdateHover(hit);
        data_.pointerPress = press_.get();
        GameObject* drag = drag_.get();
        data_.pointerDrag = drag;
        if (drag && !data_.dragging) {
            // Measured from where the press began, not from the last frame: with a threshold of
            // 10, slow movement to an offset of (6, 8) has length 10 and starts the drag.
            const float moved = glm::length(ps.position - data_.pressPosition);
            if (!data_.useDragThreshold || moved >= static_cast<float>(pixelDragThreshold)) {
                ExecuteOn<IBeginDragHandler>(drag, [&](IBeginDragHandler* h) { h->OnBeginDrag(data_); });
                data_.dragging = true;
                // A drag taken by another object cancels the press (a button inside a scroll view).
                if (GameObject* p = press_.get(); p && p != drag) {
                    ExecuteOn<IPointerUpHandler>(p, [&](IPointerUpHandler* h) { h->OnPointerUp(data_); });
                    press_ = nullptr;
                    data_.pointerPress = nullptr;
                }
                // Once a drag begins the release is no longer a click, even when one object
                // handles both.
                data_.eligibleForClick = false;
            }
        }
        // Also runs in the frame the drag begins, so the movement that crossed the threshold is
        // delivered. The target is read again because the begin handler may have destroyed it.
        if (drag_ && data_.dragging && data_.delta != vec2(0))
            ExecuteOn<IDragHandler>(drag_.get(), [&](IDragHandler* h) { h->OnDrag(data_); });
        return;
    }
    if (!ps.held && pressed_) {
        // Set directly so that the click test in ReleasePointer sees the release point, while
        // enter and exit events wait until after up and click.
        data_.pointerEnter = hit;
        enter_ = hit;
        ReleasePointer(true);
        // A lifted finger is no longer over anything; a mouse stays where it is.
        UpdateHover(ps.id >= 0 ? nullptr : hit);
        return;
    }
    UpdateHover(hit);
}

}  // namespace engine
