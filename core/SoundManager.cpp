/*
 * Plays effects on a pool of audio sources below the manager and steers the interface camera's
 * music. Both PlayEffect forms take a source from FindAudioSources and start it through StartOn;
 * the looping form hands the source to an EffectHandle. The music source is looked up at each
 * call, so no pointer to it is kept across scene changes.
 */
#include "core/SoundManager.h"

#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/FieldTraits.h"

namespace Rotmarch {

ENGINE_REGISTER_COMPONENT(SoundManager)

void SoundManager::Describe(engine::Describer& d) {
    Singleton<SoundManager>::Describe(d);
    d.Field("uiMusic", &SoundManager::uiMusic);
}

namespace {
engine::AudioSource* MusicSource() {
    engine::GameObject* cam = engine::GameObject::Find("Canvas/UICamera");
    return cam ? cam->GetComponent<engine::AudioSource>() : nullptr;
}

engine::AudioSource* StartOn(engine::AudioSource* source, const std::shared_ptr<engine::AudioClip>& clip,
                             bool loop) {
    if (!source) return nullptr;
    source->clip = clip;
    source->loop = loop;
    source->Play();
    return source;
}
}  // namespace

void SoundManager::PlayEffect(const std::shared_ptr<engine::AudioClip>& clip) {
    if (!isEffectOn || !clip) return;
    StartOn(FindAudioSources(), clip, false);
}

EffectHandle SoundManager::PlayEffect(const std::shared_ptr<engine::AudioClip>& clip, bool isLoop) {
    (void)isLoop;  // every caller keeps the sound and stops it itself
    if (!isEffectOn || !clip) return {};
    return EffectHandle(StartOn(FindAudioSources(), clip, true));
}

engine::AudioSource* SoundManager::FindAudioSources() {
    // A reference that gives null is passed over. A returned source must be started before the
    // next call, or that call returns the same one.
    for (const auto& ref : allAudios_)
        if (engine::AudioSource* s = ref.get(); s && !s->isPlaying()) return s;
    ++sourcesNum_;
    engine::GameObject* obj = engine::GameObject::Create("Audio_" + std::to_string(sourcesNum_), transform());
    auto* source = obj->AddComponent<engine::AudioSource>();
    source->playOnAwake = false;
    source->loop = false;
    allAudios_.emplace_back(source);
    return source;
}

void SoundManager::SetMusic() {
    // Muting by volume leaves the music running, so switching it on again needs no restart.
    if (engine::AudioSource* music = MusicSource()) music->volume = isMusicOn ? 1.f : 0.f;
}

void SoundManager::PlayMusic() {
    engine::AudioSource* music = MusicSource();
    if (music && isMusicOn && !music->isPlaying()) music->Play();
}

}  // namespace Rotmarch
