/*
 * Tracks playback with real-time stamps and mirrors it to the current audio backend when there is
 * one. Play stamps the start and asks for a channel, and pausing freezes the clock. SyncDevice,
 * run by the audio system at the end of a frame, frees the channel of a finished clip and passes
 * on volume changes. A channel of -1 means no sound on the device, while the play state carries on
 * regardless.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioListener.h"
#include "engine/audio/detail/AudioBackend.h"
#include "engine/core/FieldTraits.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(AudioSource)

void AudioSource::Describe(Describer& d) {
    Component::Describe(d);
    d.Field("clip", &AudioSource::clip);
    d.Field("loop", &AudioSource::loop);
    d.Field("volume", &AudioSource::volume);
    d.Field("mute", &AudioSource::mute);
    d.Field("playOnAwake", &AudioSource::playOnAwake);
    d.Method("Play", &AudioSource::Play);
    d.Method("Stop", &AudioSource::Stop);
}

AudioSource::~AudioSource() {
    // Never-awoken copies hold no channel; live ones were stopped by OnDisable.
    if (channel_ >= 0) ReleaseChannel();
    // Does nothing if OnDisable has already removed the source or it was never registered.
    detail::UnregisterAudioSource(this);
}

void AudioSource::OnEnable() {
    detail::RegisterAudioSource(this);
    if (playOnAwake && clip) Play();
}

void AudioSource::OnDisable() {
    Stop();
    detail::UnregisterAudioSource(this);
}

double AudioSource::Elapsed() const {
    // A paused source reads the clock at the moment of the pause, so its elapsed time stands
    // still.
    const double now = paused_ ? pausedAt_ : Time::realtimeSinceStartupAsDouble();
    return now - startReal_;
}

float AudioSource::EffectiveVolume() const {
    return mute ? 0.f : std::clamp(volume, 0.f, 1.f) * AudioListener::volume();
}

void AudioSource::Play() {
    if (!clip || !isActiveAndEnabled()) return;
    // Must come before channel_ is overwritten, or the old sound would play on with no source able
    // to stop it.
    ReleaseChannel();
    playing_ = true;
    paused_ = false;
    startReal_ = Time::realtimeSinceStartupAsDouble();
    if (auto* backend = detail::CurrentAudioBackend()) {
        appliedVolume_ = EffectiveVolume();
        channel_ = backend->Play(this, clip, loop, appliedVolume_);
    }
}

void AudioSource::Stop() {
    playing_ = false;
    paused_ = false;
    ReleaseChannel();
}

void AudioSource::Pause() {
    // A second Pause is ignored, so pausedAt_ keeps the first moment.
    if (!isPlaying()) return;
    paused_ = true;
    pausedAt_ = Time::realtimeSinceStartupAsDouble();
    if (auto* backend = detail::CurrentAudioBackend(); backend && channel_ >= 0)
        backend->Pause(this, channel_, true);
}

void AudioSource::UnPause() {
    if (!playing_ || !paused_) return;
    // Shifts the start by the length of the pause: started at 10, paused at 12 and resumed at 15
    // gives a start of 13, so elapsed time is still 2.
    startReal_ += Time::realtimeSinceStartupAsDouble() - pausedAt_;
    paused_ = false;
    if (auto* backend = detail::CurrentAudioBackend(); backend && channel_ >= 0)
        backend->Pause(this, channel_, false);
}

bool AudioSource::isPlaying() const {
    if (!playing_ || paused_ || !clip) return false;
    return loop || Elapsed() < double(clip->length());
}

float AudioSource::time() const {
    if (!playing_ || !clip || clip->length() <= 0) return 0;
    const double t = Elapsed();
    // 2.5 s into a 1 s looping clip reads as 0.5.
    if (loop) return float(std::fmod(t, double(clip->length())));
    return float(std::min(t, double(clip->length())));
}

void AudioSource::ReleaseChannel() {
    if (channel_ >= 0)
        if (auto* backend = detail::CurrentAudioBackend()) backend->Stop(this, channel_);
    // Reset even without a backend, so a stale number is not used later.
    channel_ = -1;
}

void AudioSource::SyncDevice() {
    // isPlaying is also false while paused, hence the separate test; without it a paused source
    // would lose its channel.
    if (playing_ && !paused_ && !isPlaying()) {
        // The clip has run its length: the source is free again.
        playing_ = false;
        ReleaseChannel();
        return;
    }
    if (channel_ < 0) return;
    const float v = EffectiveVolume();
    if (v != appliedVolume_) {
        appliedVolume_ = v;
        if (auto* backend = detail::CurrentAudioBackend()) backend->SetVolume(this, channel_, v);
    }
}

AudioSource* AudioSource::PlayClipAtPoint(const std::shared_ptr<AudioClip>& clip, vec3 position,
                                          float volume) {
    if (!clip) return nullptr;
    GameObject* go = GameObject::Create("One shot audio");
    go->transform()->SetPosition(position);
    auto* s = go->AddComponent<AudioSource>();
    // Keeps a later OnEnable from starting the clip again.
    s->playOnAwake = false;
    s->clip = clip;
    s->volume = volume;
    s->Play();
    Destroy(go, clip->length());
    return s;
}

}  // namespace engine
