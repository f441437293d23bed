#pragma once
// A character's table of named sounds: audio sources below the character's "Audio" child, each
// named after its sound. A sound is not restarted before its previous play has ended (on game
// time); such a request is dropped, not queued.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/core/Object.h"

namespace engine {
class AudioClip;
class AudioSource;
class Transform;
}  // namespace engine

namespace Rotmarch {

struct AudioInfo {
    engine::Ref<engine::AudioSource> audio;
    float lastPlayingTime = 0;  // game time of the last start
};

class AudioPlayer {
public:
    // Registers the audio source of folderTrans's child called name; nothing when there is no
    // folder or child, or the name is taken.
    void AddAudio(engine::Transform* folderTrans, std::string_view name);
    // The clip of the named sound, or null when it is not registered or its source is gone.
    std::shared_ptr<engine::AudioClip> GetAudio(std::string_view name) const;
    // Starts the named sound when effects are on and its previous play has ended.
    void PlayAudio(std::string_view name);
    // Starts the source when effects are on (the guns' shot sounds).
    static void PlayAudio(engine::AudioSource* audio);

    float lastPlayingTime = 0;

private:
    struct NameHash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    std::unordered_map<std::string, AudioInfo, NameHash, std::equal_to<>> audioTable;
};

}  // namespace Rotmarch
