/*
 * Runs tweens, which read and write a value of a target through a pair of functions. The builders
 * in namespace tween fill a shared core and put it on one live list, so a tween runs on even if
 * its handle is dropped. Once a frame AdvanceTweens steps the list: a core waits out its delay,
 * captures its start value, then turns its position into an eased value and writes it. Killing
 * only marks a core; the sweep at the end of that step removes it, so searches of the list must
 * skip marked ones.
 */
#include "engine/tween/Tween.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <random>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/tween/TweenAnimation.h"
#include "engine/tween/detail/TweenCore.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"

namespace engine {
namespace detail {
namespace {

std::vector<std::shared_ptr<TweenCore>>& Live() {
    static std::vector<std::shared_ptr<TweenCore>> v;
    return v;
}
std::vector<std::shared_ptr<TweenCore>>& Scratch() {
    static std::vector<std::shared_ptr<TweenCore>> v;
    return v;
}
// Shakes use their own generator so they never shift the game's seeded random sequence.
std::mt19937& ShakeRandom() {
    static std::mt19937 r(20171201u);
    return r;
}

// Logs what a callback throws, so one failing action can't cut short the frame step for the tweens
// after it. Exceptions from get or set functions are not caught here.
void Call(const std::function<void()>& fn, const TweenCore& t, const char* what) {
    if (!fn) return;
    try {
        fn();
    } catch (const std::exception& e) {
        Debug::LogError(Str("Tween \"", t.id, "\": ", what, " failed: ", e.what()));
    } catch (...) {
        Debug::LogError(Str("Tween \"", t.id, "\": ", what, " failed"));
    }
}

// Frame times summed in floats fall short of round durations by a hair; a tween of 1 s run
// for 60 frames of 1/60 s completes on the 60th frame.
constexpr float kTimeSlack = 1e-5f;

// A damped swing: 0 at both ends, vibrato half-waves, the backward swings scaled by elasticity.
float PunchCurve(float t, int vibrato, float elasticity) {
    // With vibrato 10 and elasticity 0.5, t = 0.05 is the first forward peak, 1 * 0.95 = 0.95, and
    // t = 0.15 the first backward one, -1 * 0.5 * 0.85 = -0.425.
    const float s = std::sin(t * float(std::max(vibrato, 1)) * 3.14159265f);
    return (s < 0 ? s * std::clamp(elasticity, 0.f, 1.f) : s) * (1 - t);
}

}  // namespace

// The core is live before its fields are filled, so the caller must finish setting it up before
// the next AdvanceTweens.
std::shared_ptr<TweenCore> NewTween() {
    auto t = std::make_shared<TweenCore>();
    Live().push_back(t);
    return t;
}
const std::vector<std::shared_ptr<TweenCore>>& LiveTweens() {
    return Live();
}
void ClearTweens() {
    Live().clear();
}

void AdvanceTweens() {
    auto& scratch = Scratch();
    // The copy also keeps each core alive and the loop valid if a callback changes the live list.
    scratch = Live();  // callbacks may add tweens; they start next frame
    const float scaled = Time::deltaTime();
    const float real = Time::unscaledDeltaTime();
    for (auto& t : scratch) {
        if (t->killed) continue;
        // A lost target ends the tween without a completion callback; get and set may hold raw
        // pointers to it, so they must not run.
        if (!t->TargetAlive()) {
            t->killed = true;
            continue;
        }
        t->Advance(t->independent ? real : scaled);
    }
    scratch.clear();
    std::erase_if(Live(), [](const std::shared_ptr<TweenCore>& t) { return t->killed; });
}

// Fixes the start and end values. Without a live target or a getter the tween stays uncaptured,
// and Apply then writes nothing. Restart and Rewind keep values already taken, so they lead back
// to the first start, not to where the target is later.
void TweenCore::Capture() {
    if (!TargetAlive() || !get) return;
    const vec4 cur = get();
    captured = true;
    if (motion != TweenMotion::Tween) {
        // Punch and shake keep endValue as an offset around the start value, so relative, isFrom
        // and angles play no part.
        from = cur;
        to = endValue;
        shakePoints.clear();
        if (motion == TweenMotion::Shake) {
            // One random point per vibration, shrinking towards the end, and rest at the end.
            const int n = std::max(2, int(std::lround(float(vibrato) * duration)));
            std::uniform_real_distribution<float> u(-1.f, 1.f);
            const float spread = std::clamp(randomness, 0.f, 180.f) / 180.f;
            vec3 dir =
                glm::normalize(vec3(u(ShakeRandom()), u(ShakeRandom()), u(ShakeRandom())) + vec3(1e-4f));
            for (int i = 0; i < n; ++i) {
                // A vibrato of 10 over 0.5 s gives n = 5 and fades of 1, 0.8, 0.6, 0.4 and 0.2,
                // before the closing zero point.
                const float fade = 1.f - float(i) / float(n);
                vec3 next = dir;
                if (i > 0) {
                    // Each point leans away from the last one, by up to `randomness` degrees off
                    // the straight reversal.
                    vec3 r(u(ShakeRandom()), u(ShakeRandom()), u(ShakeRandom()));
                    next = glm::normalize(-dir + r * spread * 2.f + vec3(1e-4f));
                }
                dir = next;
                shakePoints.push_back(dir * vec3(endValue) * fade);
            }
            shakePoints.push_back(vec3(0));
        }
        return;
    }
    // Current 3 and endValue 2 give a run from 3 to 2, or 3 to 5 when relative; isFrom turns these
    // into 2 to 3 and 5 to 3.
    vec4 a = cur, b = relative ? cur + endValue : endValue;
    if (isFrom) std::swap(a, b);
    // Absolute angles are re-aimed the short way: from 350 to 10 the end becomes 350 + 20 = 370.
    // Relative ones are left alone, so a turn of 360 stays a full spin. This follows the swap
    // because the end is measured from the actual start.
    if (angles && !relative)
        for (int i = 0; i < 3; ++i) b[i] = a[i] + Mathf::DeltaAngle(a[i], b[i]);
    from = a;
    to = b;
}

vec4 TweenCore::ValueAt(float frac) const {
    const float e = EaseValue(ease, frac, &curve);
    switch (motion) {
        case TweenMotion::Tween: {
            // Incremental loops build on each other: from 2 to 5, halfway through loop 2 with a
            // linear ease, gives 2 + 1.5 + 6 = 9.5.
            const vec4 shift = loopType == LoopType::Incremental ? (to - from) * float(loop) : vec4(0);
            return from + (to - from) * e + shift;
        }
        case TweenMotion::Punch:
            return from + vec4(vec3(to) * PunchCurve(e, vibrato, elasticity), 0);
        case TweenMotion::Shake: {
            if (shakePoints.size() < 2) return from;
            const float x = std::clamp(e, 0.f, 1.f) * float(shakePoints.size() - 1);
            // The cap keeps i + 1 in range: with 6 points, e = 1 gives x = 5, i = 4 and a full mix
            // to the last point, while e = 0.5 gives x = 2.5, halfway between points 2 and 3.
            const size_t i = std::min(size_t(x), shakePoints.size() - 2);
            const vec3 p = glm::mix(shakePoints[i], shakePoints[i + 1], x - float(i));
            return from + vec4(p, 0);
        }
    }
    return from;
}

void TweenCore::Apply() {
    if (!captured || !set || !TargetAlive()) return;
    float frac = duration > 0 ? std::clamp(pos / duration, 0.f, 1.f) : 1.f;
    // Odd loops run mirrored, so a yoyo with an even loop count ends on its start value.
    if (loopType == LoopType::Yoyo && (loop % 2) == 1) frac = 1 - frac;
    set(ValueAt(frac));
}

// complete is set before the callback, so the callback may call Restart or Rewind; both clear it,
// and the tween then escapes autoKill.
void TweenCore::Finish() {
    complete = true;
    playing = false;
    Call(onComplete, *this, "completion");
    if (autoKill && complete) killed = true;
}

void TweenCore::Advance(float dt) {
    if (killed || !playing) return;
    if (forward) {
        if (!delayDone) {
            delayElapsed += dt;
            if (delayElapsed < delay - kTimeSlack) return;
            // What is left of the step after the delay goes into the tween: a delay of 0.5 passed
            // at 0.51 leaves 0.01. The max covers a delay accepted slightly early through the
            // slack.
            dt = std::max(delayElapsed - delay, 0.f);
            delayDone = true;
        }
        if (!captured) Capture();
        // Handled apart because the loop below would not end for an endless tween of zero length.
        // A finite one jumps to its last loop and finishes; an endless one writes its end value
        // again each frame.
        if (duration <= 0) {
            if (loops >= 0) loop = std::max(loops - 1, 0);
            pos = duration;
            Apply();
            if (loops >= 0) Finish();
            return;
        }
        pos += dt;
        // One step may cross several loops: duration 1, three loops and pos 2.5 leave loop 2 at
        // pos 0.5.
        while (pos >= duration - kTimeSlack) {
            if (loops < 0 || loop + 1 < loops) {
                pos = std::max(pos - duration, 0.f);
                ++loop;
            } else {
                pos = duration;
                Apply();
                Finish();
                return;
            }
        }
        Apply();
    } else {
        pos -= dt;
        // Borrows from earlier loops: pos 0.2, dt 0.5, duration 1 and loop 1 give -0.3, then 0.7
        // in loop 0.
        while (pos < 0 && loop > 0) {
            pos += duration;
            --loop;
        }
        if (pos <= 0) {
            pos = 0;
            Apply();
            playing = false;
            Call(onRewind, *this, "rewind callback");
            return;
        }
        Apply();
    }
}

void TweenCore::Play() {
    if (killed || complete) return;
    playing = true;
}

void TweenCore::Restart(bool includeDelay) {
    if (killed) return;
    // Captures now instead of after the delay, because Apply below shows the start value at once.
    if (!captured) Capture();
    loop = 0;
    pos = 0;
    complete = false;
    forward = true;
    playing = true;
    delayElapsed = 0;
    delayDone = !includeDelay || delay <= 0;
    Apply();
}

void TweenCore::Rewind(bool includeDelay) {
    if (killed) return;
    // Read before the fields below are reset. A tween not yet captured stays so: nothing is
    // written, and it takes its start value once it is played.
    const bool moved = captured && (pos > 0 || loop > 0 || complete);
    loop = 0;
    pos = 0;
    complete = false;
    forward = true;
    playing = false;
    delayElapsed = 0;
    delayDone = !includeDelay || delay <= 0;
    Apply();
    if (moved) Call(onRewind, *this, "rewind callback");
}

void TweenCore::PlayForward() {
    if (killed) return;
    forward = true;
    if (!complete) playing = true;
}

void TweenCore::PlayBackwards() {
    if (killed) return;
    forward = false;
    // Nothing to go back over before the tween has moved.
    if (!captured || (pos <= 0 && loop == 0 && !complete)) return;
    complete = false;
    delayDone = true;
    playing = true;
}

void TweenCore::Complete() {
    if (killed || complete) return;
    if (!captured) Capture();
    // An endless tween has no last loop, so it jumps to the end of the one it is in.
    if (loops >= 0) loop = std::max(loops - 1, 0);
    pos = duration;
    forward = true;
    delayDone = true;
    Apply();
    Finish();
}

void TweenCore::Kill(bool completeFirst) {
    if (killed) return;
    // The tween is killed afterwards even if the completion callback restarted it.
    if (completeFirst) Complete();
    killed = true;
    playing = false;
}

}  // namespace detail

// ---- handle ----
namespace {
// id() returns a reference, so a handle without a core needs a string that outlives the call.
const std::string kEmpty;
}
#define CORE_OR(ret) \
    if (!core_ || core_->killed) return ret;

// Once the delay has passed, a new one counts only after a Restart or Rewind that includes it.
TweenHandle& TweenHandle::SetDelay(float s) {
    if (core_) core_->delay = std::max(s, 0.f);
    return *this;
}
TweenHandle& TweenHandle::SetEase(Ease e) {
    if (core_) core_->ease = e;
    return *this;
}
TweenHandle& TweenHandle::SetEase(const AnimationCurve& c) {
    if (core_) {
        core_->curve = c;
        core_->ease = Ease::Curve;
    }
    return *this;
}
TweenHandle& TweenHandle::SetLoops(int loops, LoopType type) {
    if (core_) {
        // 0 becomes 1 and every negative count becomes -1; the core tests for endless with loops <
        // 0.
        core_->loops = loops < 0 ? -1 : std::max(loops, 1);
        core_->loopType = type;
    }
    return *this;
}
TweenHandle& TweenHandle::SetId(std::string id) {
    if (core_) core_->id = std::move(id);
    return *this;
}
TweenHandle& TweenHandle::SetUpdate(bool independent) {
    if (core_) core_->independent = independent;
    return *this;
}
TweenHandle& TweenHandle::SetAutoKill(bool autoKill) {
    if (core_) core_->autoKill = autoKill;
    return *this;
}
// Read in Capture, so it must come before From() and before the tween starts.
TweenHandle& TweenHandle::SetRelative(bool relative) {
    if (core_) core_->relative = relative;
    return *this;
}
// Captures right away, so the target shows the end value during the delay too. Punches and shakes
// are left as they are.
TweenHandle& TweenHandle::From() {
    if (core_ && !core_->killed && core_->motion == detail::TweenMotion::Tween) {
        core_->isFrom = true;
        core_->Capture();
        core_->Apply();
    }
    return *this;
}
TweenHandle& TweenHandle::OnComplete(std::function<void()> fn) {
    if (core_) core_->onComplete = std::move(fn);
    return *this;
}
TweenHandle& TweenHandle::OnRewind(std::function<void()> fn) {
    if (core_) core_->onRewind = std::move(fn);
    return *this;
}

void TweenHandle::Play() {
    CORE_OR();
    core_->Play();
}
void TweenHandle::Pause() {
    CORE_OR();
    core_->Pause();
}
void TweenHandle::TogglePause() {
    CORE_OR();
    if (core_->playing)
        core_->Pause();
    else
        core_->Play();
}
void TweenHandle::Restart(bool includeDelay) {
    CORE_OR();
    core_->Restart(includeDelay);
}
void TweenHandle::Rewind(bool includeDelay) {
    CORE_OR();
    core_->Rewind(includeDelay);
}
void TweenHandle::PlayForward() {
    CORE_OR();
    core_->PlayForward();
}
void TweenHandle::PlayBackwards() {
    CORE_OR();
    core_->PlayBackwards();
}
void TweenHandle::Complete() {
    CORE_OR();
    core_->Complete();
}
void TweenHandle::Kill(bool complete) {
    CORE_OR();
    core_->Kill(complete);
}
bool TweenHandle::isActive() const {
    return core_ && !core_->killed;
}
bool TweenHandle::isPlaying() const {
    return isActive() && core_->playing;
}
// Does not test killed, so it still answers true after autoKill has ended the tween.
bool TweenHandle::isComplete() const {
    return core_ && core_->complete;
}
bool TweenHandle::isBackwards() const {
    return core_ && !core_->forward;
}
const std::string& TweenHandle::id() const {
    return core_ ? core_->id : kEmpty;
}
float TweenHandle::duration() const {
    return core_ ? core_->duration : 0;
}
float TweenHandle::delay() const {
    return core_ ? core_->delay : 0;
}
float TweenHandle::elapsed() const {
    return core_ ? core_->pos : 0;
}
int TweenHandle::completedLoops() const {
    if (!core_) return 0;
    // loop counts from 0 and isn't raised on the last one: after three of three it is 2, plus 1.
    return core_->loop + (core_->complete ? 1 : 0);
}
#undef CORE_OR

// ---- groups ----
void TweenGroup::Play() {
    // Members killed since the group was gathered ignore the calls, as any killed handle does.
    for (auto& t : tweens) t.Play();
}
void TweenGroup::Pause() {
    for (auto& t : tweens) t.Pause();
}
void TweenGroup::TogglePause() {
    for (auto& t : tweens) t.TogglePause();
}
void TweenGroup::Restart(bool d) {
    for (auto& t : tweens) t.Restart(d);
}
void TweenGroup::Rewind(bool d) {
    for (auto& t : tweens) t.Rewind(d);
}
void TweenGroup::PlayForward() {
    for (auto& t : tweens) t.PlayForward();
}
void TweenGroup::PlayBackwards() {
    for (auto& t : tweens) t.PlayBackwards();
}
void TweenGroup::Complete() {
    for (auto& t : tweens) t.Complete();
}
void TweenGroup::Kill(bool c) {
    for (auto& t : tweens) t.Kill(c);
}

// ---- code tweens ----
namespace tween {
namespace {

TweenHandle Make(Object* target, std::function<vec4()> get, std::function<void(vec4)> set, vec4 end,
                 float duration, detail::TweenMotion motion = detail::TweenMotion::Tween,
                 bool angles = false) {
    // Checked before anything is stored, so get and set functions made around a null pointer never
    // run.
    if (!target) {
        Debug::LogError("Tween: no target given; nothing to animate");
        return {};
    }
    auto c = detail::NewTween();
    c->target = target;
    c->get = std::move(get);
    c->set = std::move(set);
    c->endValue = end;
    c->duration = std::max(duration, 0.f);
    c->motion = motion;
    c->angles = angles;
    c->playing = true;
    return TweenHandle(c);
}

vec4 V(vec3 v) {
    return vec4(v, 0);
}

std::function<vec4()> Getter(Transform* t, TransformPart part) {
    switch (part) {
        case TransformPart::Position:
            return [t] { return V(t->localPosition()); };
        case TransformPart::Rotation:
            return [t] { return V(t->localEulerAngles()); };
        case TransformPart::Scale:
            return [t] { return V(t->localScale()); };
    }
    return {};
}
std::function<void(vec4)> Setter(Transform* t, TransformPart part) {
    switch (part) {
        case TransformPart::Position:
            return [t](vec4 v) { t->SetLocalPosition(vec3(v)); };
        case TransformPart::Rotation:
            return [t](vec4 v) { t->SetLocalEulerAngles(vec3(v)); };
        case TransformPart::Scale:
            return [t](vec4 v) { t->SetLocalScale(vec3(v)); };
    }
    return {};
}

}  // namespace

TweenHandle Move(Transform* t, vec3 end, float d) {
    return Make(
        t, [t] { return V(t->position()); }, [t](vec4 v) { t->SetPosition(vec3(v)); }, V(end), d);
}
TweenHandle MoveLocal(Transform* t, vec3 end, float d) {
    return Make(t, Getter(t, TransformPart::Position), Setter(t, TransformPart::Position), V(end), d);
}
TweenHandle Rotate(Transform* t, vec3 end, float d) {
    // The closing true marks the values as angles, which makes Capture take the short way round.
    return Make(
        t, [t] { return V(t->eulerAngles()); }, [t](vec4 v) { t->SetEulerAngles(vec3(v)); }, V(end), d,
        detail::TweenMotion::Tween, true);
}
TweenHandle RotateLocal(Transform* t, vec3 end, float d) {
    return Make(t, Getter(t, TransformPart::Rotation), Setter(t, TransformPart::Rotation), V(end), d,
                detail::TweenMotion::Tween, true);
}
TweenHandle Scale(Transform* t, vec3 end, float d) {
    return Make(t, Getter(t, TransformPart::Scale), Setter(t, TransformPart::Scale), V(end), d);
}
TweenHandle Scale(Transform* t, float end, float d) {
    return Scale(t, vec3(end), d);
}

TweenHandle Punch(Transform* t, TransformPart part, vec3 punch, float d, int vibrato, float elasticity) {
    TweenHandle h = Make(t, t ? Getter(t, part) : nullptr, t ? Setter(t, part) : nullptr, V(punch), d,
                         detail::TweenMotion::Punch);
    if (h) {
        h.core()->vibrato = vibrato;
        h.core()->elasticity = elasticity;
    }
    return h;
}
TweenHandle Shake(Transform* t, TransformPart part, vec3 strength, float d, int vibrato, float randomness) {
    TweenHandle h = Make(t, t ? Getter(t, part) : nullptr, t ? Setter(t, part) : nullptr, V(strength), d,
                         detail::TweenMotion::Shake);
    if (h) {
        h.core()->vibrato = vibrato;
        h.core()->randomness = randomness;
    }
    return h;
}

TweenHandle Fade(Graphic* g, float a, float d) {
    return Make(
        g, [g] { return vec4(g->color.a); }, [g](vec4 v) { g->color.a = v.x; }, vec4(a), d);
}
TweenHandle Fade(CanvasGroup* g, float a, float d) {
    return Make(
        g, [g] { return vec4(g->alpha); }, [g](vec4 v) { g->alpha = v.x; }, vec4(a), d);
}
TweenHandle Fade(Renderer* r, float a, float d, const std::string& prop) {
    // prop is captured by value because the functions outlive the argument. The colour is read
    // again on each write, so changes made elsewhere to its red, green and blue are kept.
    return Make(
        r, [r, prop] { return vec4(r->material()->GetColor(prop).a); },
        [r, prop](vec4 v) {
            Color c = r->material()->GetColor(prop);
            c.a = v.x;
            r->material()->SetColor(prop, c);
        },
        vec4(a), d);
}
// Writes alpha along with the colour, so it competes with a Fade on the same graphic; the later
// one on the live list wins the frame.
TweenHandle ColorTo(Graphic* g, Color end, float d) {
    return Make(
        g, [g] { return g->color.ToVec4(); }, [g](vec4 v) { g->color = Color(v.r, v.g, v.b, v.a); },
        end.ToVec4(), d);
}
TweenHandle ColorTo(Renderer* r, Color end, float d, const std::string& prop) {
    return Make(
        r, [r, prop] { return r->material()->GetColor(prop).ToVec4(); },
        [r, prop](vec4 v) { r->material()->SetColor(prop, Color(v.r, v.g, v.b, v.a)); }, end.ToVec4(), d);
}
// Only owner is watched; whatever else get and set refer to must live as long as the tween.
TweenHandle Custom(Object* owner, std::function<vec4()> get, std::function<void(vec4)> set, vec4 end,
                   float d) {
    return Make(owner, std::move(get), std::move(set), end, d);
}

TweenGroup WithId(const std::string& id) {
    TweenGroup g;
    for (const auto& t : detail::LiveTweens())
        if (!t->killed && t->id == id) g.tweens.emplace_back(t);
    return g;
}

// Takes each component's own tween; code tweens on the same objects are left out.
TweenGroup Under(GameObject* root) {
    TweenGroup g;
    if (!root) return g;
    for (TweenAnimation* a : root->GetComponentsInChildren<TweenAnimation>(true))
        if (TweenHandle h = a->tween()) g.tweens.push_back(h);
    return g;
}

// Compares the exact object given to the builder: a Move is found by its Transform, a Fade by its
// Graphic, not by their GameObject.
TweenGroup OfTarget(const Object* target) {
    TweenGroup g;
    for (const auto& t : detail::LiveTweens())
        if (!t->killed && t->target.get() == target) g.tweens.emplace_back(t);
    return g;
}

// Works on a copy, since completion callbacks may add tweens and so move the list's storage. Those
// new tweens are not killed.
void KillAll(bool complete) {
    for (const auto& t : std::vector<std::shared_ptr<detail::TweenCore>>(detail::LiveTweens()))
        t->Kill(complete);
}

int ActiveCount() {
    return int(std::count_if(detail::LiveTweens().begin(), detail::LiveTweens().end(),
                             [](const auto& t) { return !t->killed; }));
}

}  // namespace tween
}  // namespace engine
