/*
 * Gives a GameObject one tween built from settings held as fields. Awake creates it through the
 * builders in namespace tween and keeps the handle in tween_; the control methods pass straight to
 * that handle, so while it is empty or killed they do nothing. The motion settings are read when
 * CreateTween runs, so changing one later needs another CreateTween call to take effect. The ById
 * methods reach the components with a matching id on the same object.
 */
#include "engine/tween/TweenAnimation.h"

#include "engine/core/Debug.h"
#include "engine/core/FieldTraits.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Renderer.h"
#include "engine/tween/detail/TweenCore.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiEventTraits.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(TweenAnimation)

void TweenAnimation::Describe(Describer& d) {
    // Each string is the name the describer gets for the member beside it. A new setting needs a
    // line here, and one in CopySettingsFrom if it should be copied too.
    Component::Describe(d);
    d.Field("animationType", &TweenAnimation::animationType);
    d.Field("id", &TweenAnimation::id);
    d.Field("duration", &TweenAnimation::duration);
    d.Field("delay", &TweenAnimation::delay);
    d.Field("easeType", &TweenAnimation::easeType);
    d.Field("easeCurve", &TweenAnimation::easeCurve);
    d.Field("loops", &TweenAnimation::loops);
    d.Field("loopType", &TweenAnimation::loopType);
    d.Field("isFrom", &TweenAnimation::isFrom);
    d.Field("isRelative", &TweenAnimation::isRelative);
    d.Field("endValueV3", &TweenAnimation::endValueV3);
    d.Field("endValueFloat", &TweenAnimation::endValueFloat);
    d.Field("endValueColor", &TweenAnimation::endValueColor);
    d.Field("vibrato", &TweenAnimation::vibrato);
    d.Field("elasticity", &TweenAnimation::elasticity);
    d.Field("randomness", &TweenAnimation::randomness);
    d.Field("colorProperty", &TweenAnimation::colorProperty);
    d.Field("autoPlay", &TweenAnimation::autoPlay);
    d.Field("autoKill", &TweenAnimation::autoKill);
    d.Field("isIndependentUpdate", &TweenAnimation::isIndependentUpdate);
    d.Field("isValid", &TweenAnimation::isValid);
    d.Field("target", &TweenAnimation::target);
    d.Field("onComplete", &TweenAnimation::onComplete);
    d.Method("Play", &TweenAnimation::Play);
    d.Method("Pause", &TweenAnimation::Pause);
    d.Method("TogglePause", &TweenAnimation::TogglePause);
    d.Method("Restart", &TweenAnimation::Restart);
    d.Method("Rewind", &TweenAnimation::Rewind);
    d.Method("PlayForward", &TweenAnimation::PlayForward);
    d.Method("PlayBackwards", &TweenAnimation::PlayBackwards);
    d.Method("Complete", &TweenAnimation::Complete);
    d.Method("Kill", &TweenAnimation::Kill);
    d.Method("RestartById", &TweenAnimation::RestartById);
    d.Method("PlayBackwardsById", &TweenAnimation::PlayBackwardsById);
}

TweenAnimation::~TweenAnimation() {
    tween_.Kill();
}

void TweenAnimation::Awake() {
    // When isValid is off, tween_ stays empty until someone calls CreateTween.
    if (isValid) CreateTween();
}

// Needed even though a tween ends with its target: `target` may be another object that lives on.
// Killing without completing keeps onComplete from firing.
void TweenAnimation::OnDestroy() {
    tween_.Kill();
}

// Can be called again: the old tween is killed first so that the two don't both write the value,
// and tween_ is set only at the end, so each early return leaves it empty.
void TweenAnimation::CreateTween() {
    tween_.Kill();
    tween_ = {};
    GameObject* go = target ? target.get() : gameObject();
    if (!go) return;
    Transform* t = go->transform();
    TweenHandle h;
    // Indexing the names by the enum's number relies on the entries being listed in enumerator
    // order. After this error h stays empty and the check below the switch returns.
    auto missing = [&](const char* what) {
        Debug::LogError(Str(
            "TweenAnimation on ", gameObject()->Path(), ": target ", go->Path(), " has no ", what, " for a ",
            EngineEnumEntries(static_cast<TweenType*>(nullptr))[size_t(animationType)].first, " tween"));
    };
    switch (animationType) {
        case TweenType::Move:
            h = tween::Move(t, endValueV3, duration);
            break;
        case TweenType::LocalMove:
            h = tween::MoveLocal(t, endValueV3, duration);
            break;
        case TweenType::Rotate:
            h = tween::Rotate(t, endValueV3, duration);
            break;
        case TweenType::LocalRotate:
            h = tween::RotateLocal(t, endValueV3, duration);
            break;
        case TweenType::Scale:
            h = tween::Scale(t, endValueV3, duration);
            break;
        case TweenType::Fade:
            // The order decides when several are present: an object with a CanvasGroup and an
            // Image has the group's alpha faded, and the Image's own colour stays untouched.
            if (auto* g = go->GetComponent<CanvasGroup>())
                h = tween::Fade(g, endValueFloat, duration);
            else if (auto* gr = go->GetComponent<Graphic>())
                h = tween::Fade(gr, endValueFloat, duration);
            else if (auto* r = go->GetComponent<Renderer>())
                h = tween::Fade(r, endValueFloat, duration, colorProperty);
            else
                missing("CanvasGroup, Text, Image or Renderer");
            break;
        case TweenType::Color:
            if (auto* gr = go->GetComponent<Graphic>())
                h = tween::ColorTo(gr, endValueColor, duration);
            else if (auto* r = go->GetComponent<Renderer>())
                h = tween::ColorTo(r, endValueColor, duration, colorProperty);
            else
                missing("Text, Image or Renderer");
            break;
        case TweenType::PunchPosition:
        case TweenType::PunchRotation:
        case TweenType::PunchScale: {
            // The three punch types differ only in the part they move. endValueV3 is here the size
            // of the kick around the start value, not a place to end at.
            const auto part = animationType == TweenType::PunchPosition   ? TransformPart::Position
                              : animationType == TweenType::PunchRotation ? TransformPart::Rotation
                                                                          : TransformPart::Scale;
            h = tween::Punch(t, part, endValueV3, duration, vibrato, elasticity);
            break;
        }
        case TweenType::ShakePosition:
        case TweenType::ShakeRotation:
        case TweenType::ShakeScale: {
            const auto part = animationType == TweenType::ShakePosition   ? TransformPart::Position
                              : animationType == TweenType::ShakeRotation ? TransformPart::Rotation
                                                                          : TransformPart::Scale;
            h = tween::Shake(t, part, endValueV3, duration, vibrato, randomness);
            break;
        }
    }
    // Covers a missing component, already logged above, and an animationType that no case handles.
    if (!h) return;
    h.SetId(id)
        .SetDelay(delay)
        .SetLoops(loops, loopType)
        .SetUpdate(isIndependentUpdate)
        .SetAutoKill(autoKill);
    h.SetRelative(isRelative);
    if (easeType == Ease::Curve)
        h.SetEase(easeCurve);
    else
        h.SetEase(easeType);
    // The tween may outlast this component, so the callback holds a Ref and does nothing once it
    // is gone. The event gets this component's own object, even when `target` is another one.
    Ref<TweenAnimation> self(this);
    h.OnComplete([self] {
        if (TweenAnimation* a = self.get()) a->onComplete.Invoke(a->gameObject());
    });
    // Must follow SetRelative, because From() works out both ends at once. The target jumps to its
    // From value here even when autoPlay is off.
    if (isFrom) h.From();
    // New tweens are made playing, so one that should wait has to be paused.
    if (!autoPlay) h.Pause();
    tween_ = h;
}

void TweenAnimation::Play() {
    tween_.Play();
}
void TweenAnimation::Pause() {
    tween_.Pause();
}
void TweenAnimation::TogglePause() {
    tween_.TogglePause();
}
// Includes the delay, as Rewind does, and goes back to the start value first captured, even if the
// target has been moved since.
void TweenAnimation::Restart() {
    tween_.Restart(true);
}
void TweenAnimation::Rewind() {
    tween_.Rewind(true);
}
void TweenAnimation::PlayForward() {
    tween_.PlayForward();
}
void TweenAnimation::PlayBackwards() {
    tween_.PlayBackwards();
}
void TweenAnimation::Complete() {
    tween_.Complete();
}
void TweenAnimation::Kill() {
    tween_.Kill();
}

// Compares the id field of each component, not the id its tween was given, and looks on this
// object alone, whereas tween::WithId searches all live tweens. The calling component is included
// only if its own id matches.
template <class F>
void TweenAnimation::ForId(const std::string& wanted, F f) {
    for (TweenAnimation* a : gameObject()->GetComponents<TweenAnimation>())
        if (a->id == wanted) f(*a);
}
void TweenAnimation::PlayById(const std::string& i) {
    ForId(i, [](TweenAnimation& a) { a.Play(); });
}
void TweenAnimation::RestartById(const std::string& i) {
    ForId(i, [](TweenAnimation& a) { a.Restart(); });
}
void TweenAnimation::RewindById(const std::string& i) {
    ForId(i, [](TweenAnimation& a) { a.Rewind(); });
}
void TweenAnimation::PlayForwardById(const std::string& i) {
    ForId(i, [](TweenAnimation& a) { a.PlayForward(); });
}
void TweenAnimation::PlayBackwardsById(const std::string& i) {
    ForId(i, [](TweenAnimation& a) { a.PlayBackwards(); });
}
void TweenAnimation::CompleteById(const std::string& i) {
    ForId(i, [](TweenAnimation& a) { a.Complete(); });
}
// Killed tweens can't be restarted; each component needs a new CreateTween to play again.
void TweenAnimation::KillById(const std::string& i) {
    ForId(i, [](TweenAnimation& a) { a.Kill(); });
}

// Copies what shapes the motion. target, onComplete, autoPlay, autoKill, isIndependentUpdate and
// isValid keep their own values, and a tween already built runs on unchanged until CreateTween is
// called.
void TweenAnimation::CopySettingsFrom(const TweenAnimation& o) {
    animationType = o.animationType;
    id = o.id;
    duration = o.duration;
    delay = o.delay;
    easeType = o.easeType;
    easeCurve = o.easeCurve;
    loops = o.loops;
    loopType = o.loopType;
    isFrom = o.isFrom;
    isRelative = o.isRelative;
    endValueV3 = o.endValueV3;
    endValueFloat = o.endValueFloat;
    endValueColor = o.endValueColor;
    vibrato = o.vibrato;
    elasticity = o.elasticity;
    randomness = o.randomness;
    colorProperty = o.colorProperty;
}

}  // namespace engine
