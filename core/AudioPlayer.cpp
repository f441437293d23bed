/*
 * Plays a character's sounds by name. AddAudio fills the table from the children of a folder, and
 * the named PlayAudio and GetAudio look the source up again on each call, so a source that has
 * gone is treated as having no sound. The other PlayAudio skips the table and its timing.
 */
#include "core/AudioPlayer.h"

#include "core/SoundManager.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace Rotmarch {

namespace {
// With no sound manager present, effects count as off.
bool EffectsOn() {
    SoundManager* sound = SoundManager::Instance();
    return sound && sound->EffectOn();
}
}  // namespace

void AudioPlayer::AddAudio(engine::Transform* folderTrans, std::string_view name) {
    if (!folderTrans || !folderTrans->alive() || audioTable.contains(name)) return;
    engine::Transform* child = folderTrans->Find(name);
    if (!child) return;
    audioTable.emplace(std::string(name),
                       AudioInfo{child->gameObject()->GetComponent<engine::AudioSource>(), 0.f});
}

std::shared_ptr<engine::AudioClip> AudioPlayer::GetAudio(std::string_view name) const {
    auto it = audioTable.find(name);
    engine::AudioSource* source = it == audioTable.end() ? nullptr : it->second.audio.get();
    return source ? source->clip : nullptr;
}

void AudioPlayer::PlayAudio(std::string_view name) {
    auto it = audioTable.find(name);
    if (it == audioTable.end()) return;
    AudioInfo& info = it->second;
    engine::AudioSource* source = info.audio.get();
    if (!source || !source->clip || !EffectsOn()) return;
    const float now = engine::Time::time();
    // The comparison is strict: a 2 second clip started at time 10 is refused at 12 and starts
    // again just after. A refused request leaves lastPlayingTime alone, so repeated requests do
    // not push the next start back.
    if (source->clip->length() < now - info.lastPlayingTime) {
        source->Play();
        info.lastPlayingTime = now;
    }
}

void AudioPlayer::PlayAudio(engine::AudioSource* audio) {
    if (audio && audio->alive() && EffectsOn()) audio->Play();
}

}  // namespace Rotmarch
