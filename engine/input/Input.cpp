/*
 * Holds the state of touches, keys, mouse buttons, axes and the cursor in one object, which events
 * change and the static reads query. A frame has a fixed order: InputBeginFrame clears what lasts
 * one frame, InputApplyEvent takes in events, and InputEndFrame plays the next scripted batch
 * before it builds the touch list and moves the axes. Injected finger, key and mouse events wait
 * in the script queue, so reads see them only after a later InputEndFrame. Cursor calls and axis
 * overrides act at once. Nothing here is locked, so all calls belong on one thread.
 */
#include "engine/input/Input.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <deque>
#include <optional>
#include <unordered_map>
#include <unordered_set>

#include "engine/core/Debug.h"
#include "engine/input/detail/InputState.h"
#include "engine/render/Window.h"

namespace engine {
namespace {

constexpr int kMouseButtons = 3;
constexpr float kTapInterval = 0.5f;  // seconds between taps that still count as one series
constexpr float kTapDistance = 40.f;  // pixels
// A motion of 25 in a frame gives an axis value of 2.5, so mouse axes are not held within -1 to 1
// as key axes are.
constexpr float kMouseAxisScale = 0.1f;

float MoveTowards(float current, float target, float maxDelta) {
    if (std::abs(target - current) <= maxDelta) return target;
    return current + (target > current ? maxDelta : -maxDelta);
}

// One contact, from its down event until its ending has been reported. Events set pos and ending;
// BuildTouches handles fresh, lastPos and endReported. Two entries can share an id for a while,
// when a finger comes down again before its earlier ending was reported.
struct Finger {
    int id = 0;
    vec2 pos{0};
    vec2 lastPos{0};    // position at the last report
    bool fresh = true;  // not yet reported as Began
    std::optional<TouchPhase> ending;
    bool endReported = false;
    float lastChange = 0;
    int tapCount = 1;
};

// raw is the target that keys and buttons ask for (-1, 0 or 1), and value is what moves towards it
// over time. For mouse axes both are the scaled motion.
struct AxisEntry {
    InputAxis spec;
    float value = 0;
    float raw = 0;
};

struct State {
    std::vector<Finger> fingers;
    std::vector<Touch> touches;
    // Optional rather than just a list, so that an empty list can also stand in for the real
    // touches and report none for one frame.
    std::optional<std::vector<Touch>> touchesOnce;
    // Far enough back that a touch at time 0 does not continue a series: 0 - (-100) is well over
    // kTapInterval.
    float lastTapEnd = -100;
    vec2 lastTapPos{0};
    int lastTapCount = 0;

    // held lasts from press to release, while down and up last one frame. A key pressed and
    // released within one frame is in both down and up but not in held.
    std::unordered_set<KeyCode> held, down, up;
    vec2 mousePos{0};
    // False until a pointer position arrives, and again after the focus or the cursor lock
    // changes: the first position then only sets where the pointer is, it is no motion.
    bool mousePosKnown = false;
    vec2 mouseDelta{0};
    std::array<bool, kMouseButtons> mouseHeld{}, mouseDown{}, mouseUp{};
    bool mouseAsTouch = false;

    std::vector<AxisEntry> axes;
    std::unordered_map<std::string, float> overrides;
    // Shared by axis, button and key names, so that a wrong name read every frame is logged once
    // and not each time. ResetState empties it.
    std::unordered_set<std::string> reportedUnknown;

    // Scripted events; index 0 is applied at the next PollInput.
    std::deque<std::vector<detail::InputEvent>> script;

    CursorLockMode lock = CursorLockMode::None;
    bool visible = true;
    bool focused = true;
    detail::CursorApplier applier = nullptr;
};

std::vector<AxisEntry> DefaultAxes() {
    std::vector<AxisEntry> axes;
    auto axis = [&](const char* name, std::vector<KeyCode> neg, std::vector<KeyCode> pos) {
        AxisEntry e;
        e.spec.name = name;
        e.spec.negativeKeys = std::move(neg);
        e.spec.positiveKeys = std::move(pos);
        axes.push_back(std::move(e));
    };
    auto button = [&](const char* name, std::vector<KeyCode> keys, std::vector<int> mouse = {}) {
        AxisEntry e;
        e.spec.name = name;
        e.spec.positiveKeys = std::move(keys);
        e.spec.mouseButtons = std::move(mouse);
        // The step per frame is this times the frame time, so any frame of 1 ms or longer takes
        // the value all the way to 0 or 1. Buttons therefore show no ramp.
        e.spec.sensitivity = 1000;
        e.spec.gravity = 1000;
        axes.push_back(std::move(e));
    };
    // 0 follows horizontal motion and 1 vertical. UpdateAxes treats an axis with a mouseMotion of
    // 0 or more as a mouse axis and ignores its keys.
    auto motion = [&](const char* name, int which) {
        AxisEntry e;
        e.spec.name = name;
        e.spec.mouseMotion = which;
        axes.push_back(std::move(e));
    };
    axis("Horizontal", {'a', Key::Left}, {'d', Key::Right});
    axis("Vertical", {'s', Key::Down}, {'w', Key::Up});
    motion("Mouse X", 0);
    motion("Mouse Y", 1);
    button("Fire1", {Key::LeftCtrl}, {0});
    button("Fire2", {Key::LeftAlt}, {1});
    button("Fire3", {Key::LeftShift}, {2});
    button("Jump", {Key::Space});
    button("Submit", {Key::Return});
    button("Cancel", {Key::Escape});
    button("K", {'k'});
    button("H", {'h'});
    button("N", {'n'});
    button("Weapon1", {'1'});
    button("Weapon2", {'2'});
    button("Weapon3", {'3'});
    return axes;
}

// Built on first use, so it is ready, default axes included, even for a call made while other
// static objects are still being set up.
State& S() {
    static State s = [] {
        State st;
        st.axes = DefaultAxes();
        return st;
    }();
    return s;
}

// Losing the focus lets the pointer go without changing lock, so the pointer is held again as soon
// as the focus returns.
bool PointerHeld() {
    const State& s = S();
    return s.lock == CursorLockMode::Locked && s.focused;
}

// The middle of the view: where a held pointer sits (the crosshair is there).
vec2 ViewCentre() {
    return vec2(float(Window::width()) * 0.5f, float(Window::height()) * 0.5f);
}

// Has to run after any change to lock, visible or focused, since it passes on what they hold at
// that moment. The cursor is shown whenever the focus is elsewhere, even if the game has hidden
// it.
void ApplyCursor(bool centre = false) {
    State& s = S();
    s.mousePosKnown = false;
    if (s.applier) s.applier(PointerHeld(), s.visible || !s.focused, centre);
}

// Skips fingers that are already ending, so an id that comes down again gets a new entry. At most
// one live finger has a given id, because a second down for it is turned into a move.
Finger* LiveFinger(int id) {
    auto& f = S().fingers;
    for (auto it = f.rbegin(); it != f.rend(); ++it)
        if (it->id == id && !it->ending) return &*it;
    return nullptr;
}

void FingerEvent(detail::InputEvent::Kind kind, int id, vec2 pos, float now) {
    State& s = S();
    using K = detail::InputEvent;
    if (kind == K::FingerDown) {
        if (Finger* f = LiveFinger(id)) {  // a down for a finger already down: treat as a move
            f->pos = pos;
            return;
        }
        Finger f;
        f.id = id;
        f.pos = f.lastPos = pos;
        f.lastChange = now;
        // A new touch continues the series when it is both soon and near enough. If the last
        // finger went up at 2.0 at (100,100) with count 1, a down at 2.3 at (120,100) is 0.3
        // seconds and 20 pixels away and gets count 2.
        const bool series =
            now - s.lastTapEnd <= kTapInterval && glm::distance(pos, s.lastTapPos) <= kTapDistance;
        f.tapCount = series ? s.lastTapCount + 1 : 1;
        s.fingers.push_back(f);
        return;
    }
    Finger* f = LiveFinger(id);
    // Moves and endings for a finger that is not down are dropped.
    if (!f) return;
    if (kind == K::FingerMove) {
        f->pos = pos;
    } else {
        // The event's position is not used for an ending: the finger keeps its last one.
        // Input::FingerUp relies on this, as it queues (0,0).
        f->ending = kind == K::FingerUp ? TouchPhase::Ended : TouchPhase::Canceled;
        // A cancelled touch leaves the tap record alone, so it neither counts as a tap nor breaks
        // a series.
        if (kind == K::FingerUp) {
            s.lastTapEnd = now;
            s.lastTapPos = f->pos;
            s.lastTapCount = f->tapCount;
        }
    }
}

// Set by InputBeginFrame and used to time every finger event until the next one, scripted events
// included.
float g_now = 0;  // real time of the frame being polled

void Apply(const detail::InputEvent& e) {
    State& s = S();
    using K = detail::InputEvent;
    switch (e.kind) {
        case K::FingerDown:
        case K::FingerMove:
        case K::FingerUp:
        case K::FingerCancel:
            FingerEvent(e.kind, e.id, e.pos, g_now);
            break;
        case K::KeyDown:
            // insert reports true only for a key that was not held, so repeated down events from a
            // key kept pressed do not raise GetKeyDown again.
            if (s.held.insert(e.id).second) s.down.insert(e.id);
            break;
        case K::KeyUp:
            if (s.held.erase(e.id)) s.up.insert(e.id);
            break;
        case K::MouseMove:
            // The first position after a break has nothing to be compared with, so it adds no
            // motion; later ones add their distance from the one before.
            if (s.mousePosKnown) s.mouseDelta += e.pos - s.mousePos;
            s.mousePos = e.pos;
            s.mousePosKnown = true;
            if (s.mouseAsTouch && s.mouseHeld[0]) FingerEvent(K::FingerMove, 0, s.mousePos, g_now);
            break;
        case K::MouseMotion:
            // Here pos carries a motion, not a place, so mousePos stays as it is.
            s.mouseDelta += e.pos;
            break;
        case K::MouseDown:
            if (e.id >= 0 && e.id < kMouseButtons && !s.mouseHeld[e.id]) {
                s.mouseHeld[e.id] = s.mouseDown[e.id] = true;
                // The mouse plays finger 0, starting at the last known pointer position. It shares
                // that id with a real finger 0.
                if (s.mouseAsTouch && e.id == 0) FingerEvent(K::FingerDown, 0, s.mousePos, g_now);
            }
            break;
        case K::MouseUp:
            if (e.id >= 0 && e.id < kMouseButtons && s.mouseHeld[e.id]) {
                s.mouseHeld[e.id] = false;
                s.mouseUp[e.id] = true;
                if (s.mouseAsTouch && e.id == 0) FingerEvent(K::FingerUp, 0, s.mousePos, g_now);
            }
            break;
        case K::FocusLost:
            // Keys released while another window has the focus never reach us: let go of all.
            for (KeyCode k : s.held) s.up.insert(k);
            s.held.clear();
            // The buttons go up here without a FingerUp; a finger played by the mouse is cancelled
            // with the others below.
            for (int b = 0; b < kMouseButtons; ++b)
                if (s.mouseHeld[b]) {
                    s.mouseHeld[b] = false;
                    s.mouseUp[b] = true;
                }
            for (auto& f : s.fingers)
                if (!f.ending) f.ending = TouchPhase::Canceled;
            // Set before ApplyCursor, which reads it to let the pointer go and show the cursor.
            s.focused = false;
            ApplyCursor();
            break;
        case K::FocusGained:
            s.focused = true;
            ApplyCursor();
            break;
    }
}

void BuildTouches(float now) {
    State& s = S();
    s.touches.clear();
    // The list given replaces this frame's touches whole. The fingers are not advanced meanwhile,
    // so one that came down in this frame reports Began in the next.
    if (s.touchesOnce) {
        s.touches = std::move(*s.touchesOnce);
        s.touchesOnce.reset();
        return;
    }
    for (auto& f : s.fingers) {
        Touch t;
        t.fingerId = f.id;
        t.position = f.pos;
        t.tapCount = f.tapCount;
        // Began goes first even if the finger has moved or ended already. Movement within that
        // frame is folded into the starting position and does not appear as a delta later.
        if (f.fresh) {
            t.phase = TouchPhase::Began;
            f.fresh = false;
            f.lastChange = now;
            f.lastPos = f.pos;
        } else {
            t.deltaPosition = f.pos - f.lastPos;
            // Measured from the last Began or Moved report, not from the last frame. A finger that
            // last moved at 1.0 and then rests reports 0.1 at time 1.1 and 0.2 at 1.2.
            t.deltaTime = now - f.lastChange;
            // An ending takes precedence over Moved, but deltaPosition still holds the last bit of
            // motion.
            if (f.ending) {
                t.phase = *f.ending;
                f.endReported = true;
            } else if (f.pos != f.lastPos) {
                t.phase = TouchPhase::Moved;
                f.lastChange = now;
            } else {
                t.phase = TouchPhase::Stationary;
            }
            f.lastPos = f.pos;
        }
        s.touches.push_back(t);
    }
    // A reported ending is the touch's last record; a finger that went down and up within one
    // frame reports Began now and Ended next frame.
    std::erase_if(s.fingers, [](const Finger& f) { return f.endReported; });
}

bool AnyHeld(const std::vector<KeyCode>& keys) {
    const State& s = S();
    return std::any_of(keys.begin(), keys.end(), [&](KeyCode k) { return s.held.count(k) > 0; });
}

void UpdateAxes(float dt) {
    State& s = S();
    for (auto& a : s.axes) {
        // The motion already covers the whole frame, so it is neither smoothed nor multiplied by
        // dt.
        if (a.spec.mouseMotion >= 0) {
            a.raw = a.value = (a.spec.mouseMotion == 0 ? s.mouseDelta.x : s.mouseDelta.y) * kMouseAxisScale;
            continue;
        }
        float pos = AnyHeld(a.spec.positiveKeys) ? 1.f : 0.f;
        for (int b : a.spec.mouseButtons)
            if (b >= 0 && b < kMouseButtons && s.mouseHeld[b]) pos = 1;
        const float neg = AnyHeld(a.spec.negativeKeys) ? 1.f : 0.f;
        // Opposite keys held together cancel to 0, and the value then falls back at the gravity
        // rate as if neither were pressed.
        a.raw = pos - neg;
        if (a.raw != 0) {
            // With snap, a change of direction starts from the middle: at value -0.6 with raw 1
            // the product is negative, so the value becomes 0 before it moves up. Without snap it
            // has to climb back from -0.6.
            if (a.spec.snap && a.value * a.raw < 0) a.value = 0;
            a.value = MoveTowards(a.value, a.raw, a.spec.sensitivity * dt);
        } else {
            a.value = MoveTowards(a.value, 0, a.spec.gravity * dt);
        }
    }
}

// The pointer goes into the axes vector, which DefineAxis may reallocate, so it must not be kept
// across calls.
AxisEntry* FindAxis(std::string_view name) {
    for (auto& a : S().axes)
        if (a.spec.name == name) return &a;
    return nullptr;
}

AxisEntry* FindAxisOrReport(std::string_view name) {
    AxisEntry* a = FindAxis(name);
    if (!a && S().reportedUnknown.emplace(name).second)
        Debug::LogError(Str("Input: no axis or button named \"", name, "\""));
    return a;
}

std::string Lower(std::string_view s) {
    std::string r(s);
    // The cast to unsigned char is needed because tolower is undefined for negative char values,
    // which bytes above 127 can be.
    for (char& c : r) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return r;
}

const std::unordered_map<std::string, KeyCode>& KeyNames() {
    static const std::unordered_map<std::string, KeyCode> names = [] {
        std::unordered_map<std::string, KeyCode> m{
            {"backspace", Key::Backspace},
            {"tab", Key::Tab},
            {"return", Key::Return},
            {"enter", Key::Return},
            {"escape", Key::Escape},
            {"esc", Key::Escape},
            {"space", Key::Space},
            {"right", Key::Right},
            {"left", Key::Left},
            {"down", Key::Down},
            {"up", Key::Up},
            {"left ctrl", Key::LeftCtrl},
            {"left shift", Key::LeftShift},
            {"left alt", Key::LeftAlt},
            {"right ctrl", Key::RightCtrl},
            {"right shift", Key::RightShift},
            {"right alt", Key::RightAlt},
        };
        // Gives "f1" for i = 0 up to "f12" for i = 11, which relies on the function key codes
        // following one another from Key::F1.
        for (int i = 0; i < 12; ++i) m[Str('f', i + 1)] = Key::F1 + i;
        return m;
    }();
    return names;
}

}  // namespace

// ---- frame ----
namespace detail {

// Has to come before the frame's events: run after them, it would wipe the presses and motion they
// had just recorded. Held keys and buttons carry over.
void InputBeginFrame(float now) {
    State& s = S();
    g_now = now;
    s.down.clear();
    s.up.clear();
    s.mouseDown.fill(false);
    s.mouseUp.fill(false);
    s.mouseDelta = vec2(0);
}

void InputApplyEvent(const InputEvent& e) {
    Apply(e);
}

void InputEndFrame(float unscaledDt, float now) {
    State& s = S();
    if (!s.script.empty()) {
        // Each frame uses up one batch, even an empty one; that is how events queued for later
        // frames keep their distance. It is applied before the touches and axes are worked out, so
        // both see it in the same frame.
        auto batch = std::move(s.script.front());
        s.script.pop_front();
        for (const auto& e : batch) Apply(e);
    }
    BuildTouches(now);
    UpdateAxes(unscaledDt);
}

void InputSetMouseAsTouch(bool on) {
    S().mouseAsTouch = on;
}
// ResetState keeps the axis definitions, so the defaults are put back here, which drops everything
// DefineAxis added or changed.
void InputResetAll() {
    Input::ResetState();
    S().axes = DefaultAxes();
}
void InputSetCursorApplier(CursorApplier applier) {
    S().applier = applier;
    // Called at once so that a new applier starts out with the present lock and visibility.
    ApplyCursor();
}
bool InputFocused() {
    return S().focused;
}

}  // namespace detail

// ---- reads ----
int Input::touchCount() {
    return static_cast<int>(S().touches.size());
}
Touch Input::GetTouch(int index) {
    const auto& t = S().touches;
    // An index out of range gives a default Touch instead of reading past the list.
    return index >= 0 && index < static_cast<int>(t.size()) ? t[index] : Touch{};
}
const std::vector<Touch>& Input::touches() {
    return S().touches;
}
bool Input::mouseAsTouch() {
    return S().mouseAsTouch;
}

vec2 Input::mousePosition() {
    // A held pointer is hidden and only its motion counts: it points at the middle of the view.
    return PointerHeld() ? ViewCentre() : S().mousePos;
}
vec2 Input::mouseDelta() {
    return S().mouseDelta;
}
bool Input::GetMouseButton(int b) {
    return b >= 0 && b < kMouseButtons && S().mouseHeld[b];
}
bool Input::GetMouseButtonDown(int b) {
    return b >= 0 && b < kMouseButtons && S().mouseDown[b];
}
bool Input::GetMouseButtonUp(int b) {
    return b >= 0 && b < kMouseButtons && S().mouseUp[b];
}

bool Input::GetKey(KeyCode k) {
    return S().held.count(k) > 0;
}
bool Input::GetKeyDown(KeyCode k) {
    return S().down.count(k) > 0;
}
bool Input::GetKeyUp(KeyCode k) {
    return S().up.count(k) > 0;
}

KeyCode Input::KeyFromName(std::string_view keyName) {
    const std::string n = Lower(keyName);
    // A one-character name is its own code once lowered, so "A" and "a" both give 'a'. Longer
    // names come from the table, and an unknown or empty one gives 0, which callers take as no
    // key.
    if (n.size() == 1) return static_cast<unsigned char>(n[0]);
    auto it = KeyNames().find(n);
    return it == KeyNames().end() ? 0 : it->second;
}

static KeyCode NamedKeyOrReport(std::string_view name) {
    const KeyCode k = Input::KeyFromName(name);
    if (k == 0 && S().reportedUnknown.emplace(name).second)
        Debug::LogError(Str("Input: unknown key name \"", name, "\""));
    return k;
}
bool Input::GetKey(std::string_view n) {
    const KeyCode k = NamedKeyOrReport(n);
    return k && GetKey(k);
}
bool Input::GetKeyDown(std::string_view n) {
    const KeyCode k = NamedKeyOrReport(n);
    return k && GetKeyDown(k);
}
bool Input::GetKeyUp(std::string_view n) {
    const KeyCode k = NamedKeyOrReport(n);
    return k && GetKeyUp(k);
}
bool Input::anyKey() {
    const State& s = S();
    return !s.held.empty() || std::any_of(s.mouseHeld.begin(), s.mouseHeld.end(), [](bool b) { return b; });
}
bool Input::anyKeyDown() {
    const State& s = S();
    return !s.down.empty() || std::any_of(s.mouseDown.begin(), s.mouseDown.end(), [](bool b) { return b; });
}
bool Input::backKeyDown() {
    return GetKeyDown(Key::Escape);
}

float Input::GetAxis(std::string_view name) {
    State& s = S();
    // An override wins over the axis and is looked up first, so it also works for a name that was
    // never defined. Both GetAxis and GetAxisRaw return it unchanged; the button reads do not look
    // at it.
    if (!s.overrides.empty())
        if (auto it = s.overrides.find(std::string(name)); it != s.overrides.end()) return it->second;
    const AxisEntry* a = FindAxisOrReport(name);
    return a ? a->value : 0.f;
}
float Input::GetAxisRaw(std::string_view name) {
    State& s = S();
    if (!s.overrides.empty())
        if (auto it = s.overrides.find(std::string(name)); it != s.overrides.end()) return it->second;
    const AxisEntry* a = FindAxisOrReport(name);
    return a ? a->raw : 0.f;
}

// Reads the keys and mouse buttons themselves rather than the axis value, so sensitivity and
// gravity play no part. Negative keys count as well: "Horizontal" is pressed with either direction
// held.
bool Input::GetButton(std::string_view name) {
    const AxisEntry* a = FindAxisOrReport(name);
    if (!a) return false;
    for (int b : a->spec.mouseButtons)
        if (GetMouseButton(b)) return true;
    return AnyHeld(a->spec.positiveKeys) || AnyHeld(a->spec.negativeKeys);
}
// Each key counts by itself: pressing a second key of the same button while the first is held
// reports a new press.
bool Input::GetButtonDown(std::string_view name) {
    const AxisEntry* a = FindAxisOrReport(name);
    if (!a) return false;
    for (int b : a->spec.mouseButtons)
        if (GetMouseButtonDown(b)) return true;
    for (const auto* keys : {&a->spec.positiveKeys, &a->spec.negativeKeys})
        for (KeyCode k : *keys)
            if (GetKeyDown(k)) return true;
    return false;
}
// True as soon as one of the keys goes up, even while another still keeps GetButton true.
bool Input::GetButtonUp(std::string_view name) {
    const AxisEntry* a = FindAxisOrReport(name);
    if (!a) return false;
    for (int b : a->spec.mouseButtons)
        if (GetMouseButtonUp(b)) return true;
    for (const auto* keys : {&a->spec.positiveKeys, &a->spec.negativeKeys})
        for (KeyCode k : *keys)
            if (GetKeyUp(k)) return true;
    return false;
}

void Input::DefineAxis(const InputAxis& axis) {
    if (AxisEntry* a = FindAxis(axis.name)) {
        // Only the definition is replaced. The current value stays, and the next UpdateAxes goes
        // on from there under the new rules.
        a->spec = axis;
        return;
    }
    S().axes.push_back(AxisEntry{axis, 0, 0});
}
void Input::DefineButton(std::string_view name, std::vector<KeyCode> keys, std::vector<int> mouseButtons) {
    InputAxis a;
    a.name = std::string(name);
    a.positiveKeys = std::move(keys);
    a.mouseButtons = std::move(mouseButtons);
    a.sensitivity = a.gravity = 1000;
    DefineAxis(a);
}
bool Input::HasAxis(std::string_view name) {
    return FindAxis(name) != nullptr;
}

CursorLockMode Input::lockState() {
    return S().lock;
}
void Input::SetLockState(CursorLockMode mode) {
    State& s = S();
    // Let go of while the window has the focus, the pointer shows up where it pointed while held.
    const bool release = PointerHeld() && mode == CursorLockMode::None;
    // release is worked out before this line because PointerHeld reads lock, which would already
    // say the pointer is free.
    s.lock = mode;
    if (release) s.mousePos = ViewCentre();
    ApplyCursor(release);
}
bool Input::cursorVisible() {
    return S().visible;
}
void Input::SetCursorVisible(bool visible) {
    S().visible = visible;
    ApplyCursor();
}

// ---- injection ----
namespace {
// Adds empty batches until the wanted one exists: with an empty queue, framesAhead 2 makes three
// and returns the last. Events for the same frame are applied in the order they were queued.
std::vector<detail::InputEvent>& Batch(size_t framesAhead) {
    auto& q = S().script;
    while (q.size() <= framesAhead) q.emplace_back();
    return q[framesAhead];
}
void Queue(detail::InputEvent::Kind kind, int id, vec2 pos = vec2(0), size_t framesAhead = 0) {
    Batch(framesAhead).push_back(detail::InputEvent{kind, id, pos});
}
}  // namespace

void Input::FingerDown(int id, vec2 p) {
    Queue(detail::InputEvent::FingerDown, id, p);
}
void Input::FingerMove(int id, vec2 p) {
    Queue(detail::InputEvent::FingerMove, id, p);
}
void Input::FingerUp(int id) {
    Queue(detail::InputEvent::FingerUp, id);
}
void Input::FingerCancel(int id) {
    Queue(detail::InputEvent::FingerCancel, id);
}
// Puts one step in each frame. From (0,0) to (100,0) with 4 move frames, the down is in batch 0,
// moves to 25, 50, 75 and 100 are in batches 1 to 4, and the release is in batch 5. At least one
// move is forced, which also avoids dividing by zero.
void Input::ScriptDrag(int id, vec2 from, vec2 to, int moveFrames, bool release) {
    moveFrames = std::max(moveFrames, 1);
    Queue(detail::InputEvent::FingerDown, id, from, 0);
    for (int i = 1; i <= moveFrames; ++i)
        Queue(detail::InputEvent::FingerMove, id, from + (to - from) * (float(i) / float(moveFrames)),
              size_t(i));
    if (release) Queue(detail::InputEvent::FingerUp, id, to, size_t(moveFrames) + 1);
}
void Input::SetTouchesOnce(std::vector<Touch> touches) {
    // Used up by the next InputEndFrame; a second call before that replaces the first list.
    S().touchesOnce = std::move(touches);
}
void Input::PressKey(KeyCode k) {
    Queue(detail::InputEvent::KeyDown, k);
}
void Input::ReleaseKey(KeyCode k) {
    Queue(detail::InputEvent::KeyUp, k);
}
// The release goes one frame later, so that GetKey is true for a whole frame; in the same batch
// the key would never be seen as held.
void Input::TapKey(KeyCode k) {
    Queue(detail::InputEvent::KeyDown, k, vec2(0), 0);
    Queue(detail::InputEvent::KeyUp, k, vec2(0), 1);
}
void Input::MoveMouse(vec2 p) {
    Queue(detail::InputEvent::MouseMove, 0, p);
}
void Input::PressMouseButton(int b) {
    Queue(detail::InputEvent::MouseDown, b);
}
void Input::ReleaseMouseButton(int b) {
    Queue(detail::InputEvent::MouseUp, b);
}
void Input::SetAxisOverride(std::string_view name, float value) {
    // Stays in force until it is cleared or ResetState runs.
    S().overrides[std::string(name)] = value;
}
void Input::ClearAxisOverride(std::string_view name) {
    S().overrides.erase(std::string(name));
}

// Returns everything to its starting state except the axis definitions, the mouse-as-touch setting
// and the cursor applier. Queued scripts, overrides, held keys and the cursor lock are all
// dropped.
void Input::ResetState() {
    State& s = S();
    const bool asTouch = s.mouseAsTouch;
    const auto applier = s.applier;
    // Taken out before the state is replaced, since a plain State has no axes; only S() fills in
    // the defaults, and it does so once.
    auto axes = std::move(s.axes);
    for (auto& a : axes) a.value = a.raw = 0;
    s = State{};
    s.axes = std::move(axes);
    s.mouseAsTouch = asTouch;
    s.applier = applier;
}

}  // namespace engine
