/*
 * Plays named clips by writing the local transforms of the bones under this object. The states are
 * built from clip and clips on first need, Play makes one of them current, and Step advances its
 * time, samples the pose and then fires the clip events that were passed. Looping time is stored
 * unwrapped and folded only for sampling. Event handlers may call back into Play, Stop or AddClip,
 * so Step looks at the state again after they have run.
 */
#include "engine/anim/Animation.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/AnimSystem.h"
#include "engine/core/Debug.h"
#include "engine/core/FieldTraits.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(Animation)

void Animation::Describe(Describer& d) {
    Component::Describe(d);
    d.Field("clip", &Animation::clip);
    d.Field("clips", &Animation::clips);
    d.Field("playAutomatically", &Animation::playAutomatically);
    d.Field("wrapMode", &Animation::wrapMode);
}

Animation::~Animation() {
    // Destroyed while still registered, the component would leave a dangling pointer in the list
    // that is walked every frame.
    if (registered_) anim::Unregister(this);
}

void Animation::EnsureStates() {
    if (built_) return;
    // The clip fields are read this one time; a clip assigned to them later gets no state and has
    // to come in through AddClip.
    built_ = true;
    auto add = [this](const std::shared_ptr<AnimationClip>& c) {
        // The first clip of a name wins, and the default clip is added before the others.
        if (!c || FindState(c->name) >= 0) return;
        AnimationState s;
        s.name = c->name;
        s.clip = c;
        states_.push_back(std::move(s));
        // bound_ grows together with states_, because one index is used for both.
        bound_.emplace_back();
        Bind(states_.size() - 1);
    };
    add(clip);
    for (const auto& c : clips) add(c);
}

int Animation::FindState(std::string_view name) const {
    for (size_t i = 0; i < states_.size(); ++i)
        if (states_[i].name == name) return static_cast<int>(i);
    return -1;
}

void Animation::Bind(size_t index) {
    const AnimationClip& c = *states_[index].clip;
    Bound& b = bound_[index];
    b.bones.assign(c.tracks.size(), Ref<Transform>());
    for (size_t k = 0; k < c.tracks.size(); ++k) {
        Transform* t = detail::FindBone(transform(), c.tracks[k].path);
        if (!t)
            c.LogErrorOnce("bone:" + c.tracks[k].path,
                           Str(c.file, ": clip '", c.name, "': bone '", c.tracks[k].path,
                               "' not found under '", gameObject()->Path(), "'"));
        // A missing bone is stored as null, which Sample skips, so the rest of the clip still
        // plays.
        b.bones[k] = t;
    }
}

void Animation::AddClip(std::shared_ptr<AnimationClip> c, std::string_view name) {
    if (!c) return;
    EnsureStates();
    const int i = FindState(name);
    AnimationState s;
    s.name = std::string(name);
    s.clip = std::move(c);
    if (i >= 0) {
        // Replacing the current clip ends its play: the new state starts out not playing, at time
        // 0.
        if (current_ == i) current_ = -1;
        states_[i] = std::move(s);
        Bind(i);
    } else {
        states_.push_back(std::move(s));
        bound_.emplace_back();
        Bind(states_.size() - 1);
    }
}

void Animation::Awake() {
    EnsureStates();
}

void Animation::OnEnable() {
    EnsureStates();
    anim::Register(this);
    registered_ = true;
    if (playAutomatically && clip) Play(clip->name);
}

void Animation::OnDisable() {
    anim::Unregister(this);
    registered_ = false;
    // The bones keep their last pose, but the times go back to 0, so a clip played after enabling
    // starts from its beginning.
    Stop();
}

WrapMode Animation::EffectiveWrap(const AnimationState& s) const {
    WrapMode m = s.wrapMode != WrapMode::Default ? s.wrapMode : wrapMode;
    if (m == WrapMode::Default) m = s.clip && s.clip->loop ? WrapMode::Loop : WrapMode::Once;
    return m;
}

bool Animation::Play() {
    EnsureStates();
    if (!clip) {
        Debug::LogError(Str("Animation on '", gameObject()->Path(), "': Play() without a default clip"));
        return false;
    }
    return Play(clip->name);
}

bool Animation::Play(std::string_view name) {
    EnsureStates();
    const int i = FindState(name);
    if (i < 0) {
        if (std::find(missingLogged_.begin(), missingLogged_.end(), name) == missingLogged_.end()) {
            missingLogged_.emplace_back(name);
            Debug::LogError(Str("Animation on '", gameObject()->Path(), "': no clip named '", name, "'"));
        }
        return false;
    }
    // The other states lose their playing flag but keep their time; it is reset when they are next
    // played.
    for (size_t k = 0; k < states_.size(); ++k)
        if (static_cast<int>(k) != i) states_[k].playing = false;
    AnimationState& s = states_[i];
    if (!s.playing) {
        s.time = 0;
        s.playing = true;
        current_ = i;
        // Shows the first pose at once instead of waiting for the next Step.
        Sample(i);
    }
    current_ = i;
    return true;
}

bool Animation::Play(std::string_view name, WrapMode mode) {
    EnsureStates();
    // The mode stays on the state, so later calls of Play(name) use it too.
    if (AnimationState* s = GetState(name)) s->wrapMode = mode;
    return Play(name);
}

void Animation::Stop() {
    for (auto& s : states_) {
        s.playing = false;
        s.time = 0;
    }
    current_ = -1;
}

void Animation::Stop(std::string_view name) {
    const int i = FindState(name);
    if (i < 0) return;
    states_[i].playing = false;
    states_[i].time = 0;
    if (current_ == i) current_ = -1;
}

bool Animation::isPlaying() const {
    return current_ >= 0 && states_[current_].playing;
}

bool Animation::IsPlaying(std::string_view name) const {
    const int i = FindState(name);
    return i >= 0 && states_[i].playing;
}

AnimationClip* Animation::GetClip(std::string_view name) const {
    // The states are built lazily, so even a const getter may have to fill them in first.
    const_cast<Animation*>(this)->EnsureStates();
    const int i = FindState(name);
    return i >= 0 ? states_[i].clip.get() : nullptr;
}

float Animation::GetClipLength(std::string_view name) const {
    const AnimationClip* c = GetClip(name);
    return c ? c->length : 0.f;
}

AnimationState* Animation::GetState(std::string_view name) {
    EnsureStates();
    const int i = FindState(name);
    // The pointer leads into states_, so adding a clip under a new name can invalidate it.
    return i >= 0 ? &states_[i] : nullptr;
}

int Animation::GetClipCount() const {
    const_cast<Animation*>(this)->EnsureStates();
    return static_cast<int>(states_.size());
}

void Animation::Sample(size_t index) {
    const AnimationState& s = states_[index];
    const AnimationClip& c = *s.clip;
    const WrapMode m = EffectiveWrap(s);
    double t = s.time;
    if (m == WrapMode::Loop) {
        // With a length of 2, time 5 samples at 1. A negative speed gives negative times: -0.5
        // stays -0.5 after fmod and becomes 1.5 by adding the length.
        t = std::fmod(t, static_cast<double>(c.length));
        if (t < 0) t += c.length;
    } else {
        t = std::clamp(t, 0.0, static_cast<double>(c.length));
    }
    const Bound& b = bound_[index];
    for (size_t k = 0; k < c.tracks.size(); ++k) {
        Transform* bone = b.bones[k].get();
        if (!bone) continue;
        detail::BonePose pose = detail::ReadPose(bone);
        detail::SampleTrack(c.tracks[k], static_cast<float>(t), pose);
        const TransformTrack& track = c.tracks[k];
        // Channels without keys are not written, so a track with rotation keys alone leaves the
        // bone's position and scale as they are.
        if (!track.position.empty()) bone->SetLocalPosition(pose.position);
        if (!track.rotation.empty()) bone->SetLocalRotation(pose.rotation);
        if (!track.scale.empty()) bone->SetLocalScale(pose.scale);
    }
}

void Animation::Step(float dt) {
    if (current_ < 0) return;
    const int i = current_;
    AnimationState& s = states_[i];
    if (!s.playing) return;
    const std::shared_ptr<AnimationClip> c = s.clip;  // a handler may replace the clip
    const WrapMode m = EffectiveWrap(s);
    const double from = s.time;
    double to = from + static_cast<double>(dt) * s.speed;
    // Decided before the time is clamped. With length 1, from 0.9 and a step of 0.2, to is 1.1, so
    // a Once clip ends and its time is cut to 1. ClampForever gets the same cut but goes on
    // playing there.
    const bool ends = m == WrapMode::Once && to >= c->length;
    if (m != WrapMode::Loop) to = std::min(to, static_cast<double>(c->length));
    // Time and pose are stored before the events fire, so handlers see the new state and a Play or
    // Stop they make is not overwritten.
    s.time = to;
    Sample(i);
    const bool fresh = from == 0;
    detail::ForEachCrossedEvent(*c, m == WrapMode::Loop, from, to, fresh, [&](const AnimationEvent& e) {
        if (!gameObject()->SendMessage(e.functionName, e.argument))
            c->LogErrorOnce("event:" + e.functionName,
                            Str(c->file, ": clip '", c->name, "': no component on '", gameObject()->Path(),
                                "' has the event method '", e.functionName, "'"));
        // Stop walking the events when a handler played, stopped or replaced the clip.
        return current_ == i && states_[i].playing && states_[i].clip == c;
    });
    // Uses states_[i] instead of s, since an AddClip in a handler may have moved the vector's
    // contents. The time test spares a clip that a handler stopped and played again: its time is
    // 0, so it goes on instead of being ended here.
    if (ends && current_ == i && states_[i].clip == c && states_[i].time >= c->length) {
        states_[i].playing = false;
        // Nothing is sampled after this rewind, so the bones stay in the end pose.
        states_[i].time = 0;
        current_ = -1;
    }
}

}  // namespace engine
