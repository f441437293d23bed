#pragma once
// A sound loaded from a WAV file (PCM 8/16/24/32-bit or 32-bit float). Its length is read from
// the file, so it is known without an audio device.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Resources.h"

namespace engine {

class AudioClip : public Asset {
public:
    float length() const { return length_; }
    int frequency() const { return frequency_; }
    int channels() const { return channels_; }
    int samples() const { return samples_; }  // per channel
    int bitsPerSample() const { return bits_; }
    // The whole WAV file, for the device backend.
    const std::vector<std::uint8_t>& wavBytes() const { return wav_; }

    // Null and a reason in *error when the bytes are not a WAV file this engine plays.
    static std::shared_ptr<AudioClip> FromWav(std::vector<std::uint8_t> bytes, std::string name,
                                              std::string* error);
    static std::shared_ptr<AudioClip> LoadWavFile(const std::filesystem::path& file, std::string* error);
    // A mono 16-bit clip made in code: silence, or a soft sine tone when toneHz > 0.
    static std::shared_ptr<AudioClip> Create(std::string name, float seconds, int frequency = 22050,
                                             float toneHz = 0);

private:
    std::vector<std::uint8_t> wav_;
    float length_ = 0;
    int frequency_ = 0;
    int channels_ = 0;
    int samples_ = 0;
    int bits_ = 0;
};

}  // namespace engine
