#pragma once
// The music and effect switches and a growing set of audio sources for interface and one-off
// effect sounds. Music is the audio source of the menu's interface camera, "Canvas/UICamera".
// The switches are not stored: every process starts with music and effects on.
#include <memory>
#include <vector>

#include "core/EffectHandle.h"
#include "core/Singleton.h"
#include "engine/core/Object.h"

namespace engine {
class AudioClip;
class AudioSource;
}  // namespace engine

namespace Rotmarch {

class SoundManager : public Singleton<SoundManager> {
    ENGINE_COMPONENT(SoundManager)
public:
    static void Describe(engine::Describer& d);

    std::shared_ptr<engine::AudioClip> uiMusic;  // set in the editor, not played from code

    bool MusicOn() const { return isMusicOn; }
    // Playing music keeps its volume until SetMusic runs.
    void SetMusicOn(bool on) { isMusicOn = on; }
    bool EffectOn() const { return isEffectOn; }
    void SetEffectOn(bool on) { isEffectOn = on; }

    // A one-off sound on a free source; nothing when effects are off or there is no clip.
    void PlayEffect(const std::shared_ptr<engine::AudioClip>& clip);
    // A sound that loops until its handle stops it or is destroyed (both callers pass false for
    // isLoop and stop it themselves, so it loops whatever isLoop says). An empty handle when
    // effects are off or there is no clip.
    [[nodiscard]] EffectHandle PlayEffect(const std::shared_ptr<engine::AudioClip>& clip, bool isLoop);
    // The first source that is not playing, in creation order, or a new one "Audio_<n>" below
    // the manager. The set only grows.
    engine::AudioSource* FindAudioSources();
    // The interface camera's music volume follows the switch.
    void SetMusic();
    // Starts the interface camera's music when music is on and it is not already playing.
    void PlayMusic();

    int sourcesNum() const { return sourcesNum_; }
    const std::vector<engine::Ref<engine::AudioSource>>& allAudios() const { return allAudios_; }

private:
    bool isMusicOn = true;
    bool isEffectOn = true;
    int sourcesNum_ = 0;
    std::vector<engine::Ref<engine::AudioSource>> allAudios_;
};

}  // namespace Rotmarch
