#pragma once
// Plays one clip at a time on its object. The play state is kept on real time by the source
// itself, so isPlaying turns false when a non-looping clip has run its length, with or without
// an audio device. A source stops when its object is deactivated or destroyed.
#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"

namespace engine {

class AudioSource : public Component {
    ENGINE_COMPONENT(AudioSource)
public:
    std::shared_ptr<AudioClip> clip;
    bool loop = false;
    float volume = 1;  // 0..1, times AudioListener::volume()
    bool mute = false;
    bool playOnAwake = true;  // starts when the source becomes active

    // From the start of the clip (a playing source restarts). Nothing without a clip or while the
    // source is not active and enabled.
    void Play();
    void Stop();
    void Pause();
    void UnPause();
    bool isPlaying() const;
    // Seconds into the clip (wraps when looping).
    float time() const;

    // A one-off sound: a temporary object named "One shot audio" at the position, destroyed when
    // the clip has played.
    static AudioSource* PlayClipAtPoint(const std::shared_ptr<AudioClip>& clip, vec3 position,
                                        float volume = 1);

    ~AudioSource() override;
    void OnEnable() override;
    void OnDisable() override;
    static void Describe(Describer& d);

    // Audio system only.
    int channel() const { return channel_; }
    float appliedVolume() const { return appliedVolume_; }
    void SyncDevice();

private:
    void ReleaseChannel();
    double Elapsed() const;
    float EffectiveVolume() const;

    bool playing_ = false;
    bool paused_ = false;
    double startReal_ = 0;  // real time the clip started (moved on by pauses)
    double pausedAt_ = 0;
    int channel_ = -1;
    float appliedVolume_ = -1;
};

}  // namespace engine
