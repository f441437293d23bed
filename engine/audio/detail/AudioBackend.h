#pragma once
// The output the sources play through: SDL2_mixer on a device, or nothing (headless, no device).
#include <memory>
#include <vector>

namespace engine {
class AudioClip;
class AudioSource;
}  // namespace engine

namespace engine::detail {

class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    // A channel for this source, or -1 when nothing plays (null backend, device error).
    virtual int Play(const AudioSource* owner, const std::shared_ptr<AudioClip>& clip, bool loop,
                     float volume) = 0;
    // Only acts while the owner still holds the channel.
    virtual void Stop(const AudioSource* owner, int channel) = 0;
    virtual void Pause(const AudioSource* owner, int channel, bool paused) = 0;
    virtual void SetVolume(const AudioSource* owner, int channel, float volume) = 0;
    virtual bool real() const = 0;
};

// The backend of the running audio system (null when there is none) and the live sources.
AudioBackend* CurrentAudioBackend();
void SetCurrentAudioBackend(AudioBackend* backend);
void RegisterAudioSource(AudioSource* s);
void UnregisterAudioSource(AudioSource* s);
const std::vector<AudioSource*>& LiveAudioSources();

}  // namespace engine::detail
