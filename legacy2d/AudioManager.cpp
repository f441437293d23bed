/*
 * Plays clips by giving each its own child object with an audio source. A play call asks the
 * option switch first, then looks the clip up, and makes the child only when both succeed. No list
 * of players is kept: the name prefix given at creation is what StopMusic later searches for, so
 * the two must stay in step.
 */
#include "legacy2d/AudioManager.h"

#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Debug.h"
#include "engine/core/FieldTraits.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Str.h"
#include "engine/core/Transform.h"
#include "legacy2d/OptionsInterface.h"

namespace legacy2d {

ENGINE_REGISTER_COMPONENT(AudioManager)

namespace {
const std::string kMusicPrefix = "AudioMusic::";
const std::string kSoundPrefix = "AudioSound::";

std::shared_ptr<engine::AudioClip> LoadClip(const std::string& name) {
    // The engine stands a default tone in for a missing clip; here a missing clip plays nothing.
    if (engine::Resources::FindFile(name, {".wav"}, "audio").empty()) {
        engine::Debug::LogError(engine::Str("AudioManager: no audio clip \"", name, "\""));
        return nullptr;
    }
    return engine::Resources::Load<engine::AudioClip>(name);
}
}  // namespace

// Music and sounds share one lookup; the name prefix, the loop flag and the timed removal are what
// set them apart later.
std::shared_ptr<engine::AudioClip> AudioManager::LoadMusic(const std::string& name) {
    return LoadClip(name);
}

std::shared_ptr<engine::AudioClip> AudioManager::LoadSound(const std::string& name) {
    return LoadClip(name);
}

void AudioManager::Awake() {
    transform()->SetPositionAndRotation(engine::vec3(0), engine::quat(1, 0, 0, 0));
}

// The clip must not be null, as its name goes into the child's name; both callers return before
// this when loading fails.
engine::GameObject* AudioManager::MakePlayer(const std::string& prefix,
                                             const std::shared_ptr<engine::AudioClip>& clip, bool loop) {
    engine::GameObject* obj = engine::GameObject::Create(prefix + clip->name, transform());
    auto* source = obj->AddComponent<engine::AudioSource>();
    // Playback is started by Play below, once the clip and the loop flag are set.
    source->playOnAwake = false;
    source->clip = clip;
    source->loop = loop;
    source->Play();
    return obj;
}

void AudioManager::PlayMusic(const std::string& name) {
    if (!OptionsInterface::IsOpenMusic()) return;
    auto clip = LoadMusic(name);
    if (!clip) return;
    MakePlayer(kMusicPrefix, clip, true);
}

void AudioManager::PlaySound(const std::string& name) {
    if (!OptionsInterface::IsOpenSound()) return;
    auto clip = LoadSound(name);
    if (!clip) return;
    // The clip's length is the delay of the removal, so the child stays until its one pass is
    // over.
    engine::Destroy(MakePlayer(kSoundPrefix, clip, false), clip->length());
}

void AudioManager::StopMusic() {
    // The children are gathered first and destroyed afterwards, so the walk by index does not
    // depend on what Destroy does to the child list.
    std::vector<engine::GameObject*> music;
    for (int i = 0; i < gameObject()->childCount(); ++i) {
        engine::GameObject* child = gameObject()->childObject(i);
        // A match at position 0 is a prefix test: "AudioMusic::theme" is taken,
        // "AudioSound::theme" is not.
        if (child->name().rfind(kMusicPrefix, 0) == 0) music.push_back(child);
    }
    for (engine::GameObject* m : music) engine::Destroy(m);
}

}  // namespace legacy2d
