#pragma once
// The toolkit's sound player: one child object per playing clip, named "AudioMusic::<clip>" for
// looping music and "AudioSound::<clip>" for a one-shot sound that removes itself once played.
// Both obey the switches of OptionsInterface.
#include <memory>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"

namespace legacy2d {

class AudioManager : public engine::Component {
    ENGINE_COMPONENT(AudioManager)
public:
    // The clip of that name among the assets, or null (with a log line) when there is none.
    static std::shared_ptr<engine::AudioClip> LoadMusic(const std::string& name);
    static std::shared_ptr<engine::AudioClip> LoadSound(const std::string& name);

    // Music already playing goes on: two calls play two clips.
    void PlayMusic(const std::string& name);
    void PlaySound(const std::string& name);
    // Stops and removes every music clip; sounds go on.
    void StopMusic();

    void Awake() override;
    static void Describe(engine::Describer& d) { engine::Component::Describe(d); }

private:
    engine::GameObject* MakePlayer(const std::string& prefix, const std::shared_ptr<engine::AudioClip>& clip,
                                   bool loop);
};

}  // namespace legacy2d
