/*
 * Connects audio sources to SDL_mixer, or to a backend that does nothing when running headless or
 * when the device cannot be opened. Constructing the system registers the .wav loader, resets the
 * listener volume and installs the backend in a global pointer that sources use for their calls.
 * EndOfFrame then syncs the registered sources. The mixer backend keeps one owner per channel and
 * caches one decoded chunk per clip.
 */
#include "engine/audio/AudioSystem.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <unordered_map>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/detail/AudioBackend.h"
#include "engine/core/Debug.h"
#include "engine/core/Resources.h"

namespace engine {
namespace detail {
namespace {
// Does not own the backend. It is null before the system is built and after Shutdown, so callers
// test it before use.
AudioBackend* g_backend = nullptr;
std::vector<AudioSource*>& Sources() {
    static std::vector<AudioSource*> s;
    return s;
}
}  // namespace

AudioBackend* CurrentAudioBackend() {
    return g_backend;
}
void SetCurrentAudioBackend(AudioBackend* backend) {
    g_backend = backend;
}
void RegisterAudioSource(AudioSource* s) {
    auto& v = Sources();
    // Adding a source twice has no effect, so each one is synced once per frame.
    if (std::find(v.begin(), v.end(), s) == v.end()) v.push_back(s);
}
void UnregisterAudioSource(AudioSource* s) {
    std::erase(Sources(), s);
}
const std::vector<AudioSource*>& LiveAudioSources() {
    return Sources();
}
}  // namespace detail

namespace {

// Play answers -1, which a source stores as having no channel; it then skips its Stop, Pause and
// SetVolume calls and runs on its own clock.
class NullBackend final : public detail::AudioBackend {
public:
    int Play(const AudioSource*, const std::shared_ptr<AudioClip>&, bool, float) override { return -1; }
    void Stop(const AudioSource*, int) override {}
    void Pause(const AudioSource*, int, bool) override {}
    void SetVolume(const AudioSource*, int, float) override {}
    bool real() const override { return false; }
};

class MixerBackend final : public detail::AudioBackend {
public:
    // Returns null on failure, after undoing whatever had already succeeded, and the system then
    // falls back to the null backend.
    static std::unique_ptr<MixerBackend> Open() {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            Debug::LogWarning(Str("Audio: no audio device (", SDL_GetError(), "); playing silently"));
            return nullptr;
        }
        if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
            Debug::LogWarning(
                Str("Audio: cannot open the audio device (", Mix_GetError(), "); playing silently"));
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
            return nullptr;
        }
        auto b = std::unique_ptr<MixerBackend>(new MixerBackend());
        b->Grow(16);
        return b;
    }
    ~MixerBackend() override {
        // Order matters: channels read from chunk memory, so they are halted before the chunks are
        // freed, and the chunks go before the mixer closes.
        Mix_HaltChannel(-1);
        for (auto& [clip, entry] : chunks_) Mix_FreeChunk(entry.chunk);
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    int Play(const AudioSource* owner, const std::shared_ptr<AudioClip>& clip, bool loop,
             float volume) override {
        Mix_Chunk* chunk = Chunk(clip);
        if (!chunk) return -1;
        int ch = FreeChannel();
        if (ch < 0) {
            // With 16 channels all taken this grows to 32, and the next search finds channel 16.
            Grow(int(owners_.size()) * 2);  // every playing source gets a channel
            ch = FreeChannel();
            if (ch < 0) return -1;
        }
        // Set before the sound starts, so it does not begin at the level left by the channel's
        // previous user.
        Mix_Volume(ch, ToMix(volume));
        // In SDL_mixer the last argument counts extra repeats: -1 loops for ever and 0 plays once.
        if (Mix_PlayChannel(ch, chunk, loop ? -1 : 0) < 0) {
            Debug::LogWarning(Str("Audio: cannot play \"", clip->name, "\": ", Mix_GetError()));
            return -1;
        }
        // Recorded only once playback has started, so a failed start leaves the channel free.
        owners_[size_t(ch)] = owner;
        return ch;
    }
    void Stop(const AudioSource* owner, int ch) override {
        // The number may be out of date; checking the owner keeps one source from halting a sound
        // that now belongs to another.
        if (!Owns(owner, ch)) return;
        Mix_HaltChannel(ch);
        owners_[size_t(ch)] = nullptr;
    }
    void Pause(const AudioSource* owner, int ch, bool paused) override {
        if (!Owns(owner, ch)) return;
        if (paused)
            Mix_Pause(ch);
        else
            Mix_Resume(ch);
    }
    void SetVolume(const AudioSource* owner, int ch, float volume) override {
        if (Owns(owner, ch)) Mix_Volume(ch, ToMix(volume));
    }
    bool real() const override { return true; }

private:
    struct Entry {
        // Weak, so the cache does not keep clips alive. An expired pointer also reveals that the
        // raw address used as the key has been reused.
        std::weak_ptr<AudioClip> clip;
        Mix_Chunk* chunk = nullptr;
    };
    MixerBackend() = default;
    // Adding 0.5 rounds to the nearest step: with a maximum of 128, 0.7 gives 89.6 and becomes 90.
    static int ToMix(float v) { return int(std::clamp(v, 0.f, 1.f) * MIX_MAX_VOLUME + 0.5f); }
    bool Owns(const AudioSource* owner, int ch) const {
        return ch >= 0 && size_t(ch) < owners_.size() && owners_[size_t(ch)] == owner;
    }
    // Keeps the mixer's channel count and owners_ the same size, since FreeChannel uses one index
    // for both. The count does not go below 16.
    void Grow(int n) {
        n = std::max(n, 16);
        Mix_AllocateChannels(n);
        owners_.resize(size_t(n), nullptr);
    }
    int FreeChannel() {
        for (size_t i = 0; i < owners_.size(); ++i) {
            // A channel whose sound ended on the device may still be owned until its source
            // notices on real time; only unowned, silent channels are taken.
            if (!owners_[i] && !Mix_Playing(int(i))) return int(i);
        }
        return -1;
    }
    Mix_Chunk* Chunk(const std::shared_ptr<AudioClip>& clip) {
        auto it = chunks_.find(clip.get());
        if (it != chunks_.end()) {
            // The raw key alone is not enough for a hit; the clip it was decoded from must still
            // be alive.
            if (!it->second.clip.expired()) return it->second.chunk;
            Mix_FreeChunk(it->second.chunk);  // another clip now lives at this address
            chunks_.erase(it);
        }
        const auto& bytes = clip->wavBytes();
        // The final 1 makes the mixer close the memory stream itself, on failure too. The stream
        // only views the clip's bytes, which must stay in place during the call.
        Mix_Chunk* chunk = Mix_LoadWAV_RW(SDL_RWFromConstMem(bytes.data(), int(bytes.size())), 1);
        if (!chunk) {
            Debug::LogError(Str("Audio: clip \"", clip->name, "\" cannot be decoded: ", Mix_GetError()));
            return nullptr;
        }
        chunks_[clip.get()] = Entry{clip, chunk};
        return chunk;
    }

    std::vector<const AudioSource*> owners_;
    std::unordered_map<const AudioClip*, Entry> chunks_;
};

// Teaches Resources to load clips. Both failure paths return a generated tone, so a caller gets a
// usable clip instead of null.
void RegisterClipLoader() {
    Resources::RegisterLoader(
        typeid(AudioClip), {".wav"}, "audio",
        [](const std::filesystem::path& file, const std::string& name) -> std::shared_ptr<Asset> {
            // A missing or broken clip logs once (the result is cached) and plays a short, quiet
            // tone, so the gap is heard rather than crashing a caller.
            if (file.empty()) {
                Debug::LogError(
                    Str("Audio: clip \"", name, "\" not found under audio/; using a default tone"));
                return AudioClip::Create(name, 0.1f, 22050, 440);
            }
            std::string error;
            auto clip = AudioClip::LoadWavFile(file, &error);
            if (!clip) {
                Debug::LogError(Str("Audio: ", file.string(), ": ", error, "; using a default tone"));
                return AudioClip::Create(name, 0.1f, 22050, 440);
            }
            // LoadWavFile names the clip after the file's stem; the name it was requested by
            // replaces that.
            clip->name = name;
            return clip;
        });
}

class AudioSystem final : public System {
public:
    explicit AudioSystem(const EngineOptions& options) {
        RegisterClipLoader();
        AudioListener::SetVolume(1);
        if (!options.headless) device_ = MixerBackend::Open();
        // null_ is a member, so the installed pointer stays valid as long as the system does. The
        // cast gives both branches a common type.
        detail::SetCurrentAudioBackend(device_ ? static_cast<detail::AudioBackend*>(device_.get()) : &null_);
    }
    ~AudioSystem() override { Shutdown(); }

    const char* name() const override { return "audio"; }

    void EndOfFrame() override {
        // Copy: a source's end can destroy nothing here, but keep the loop safe against changes.
        scratch_ = detail::LiveAudioSources();
        for (AudioSource* s : scratch_) s->SyncDevice();
    }

    void Shutdown() override {
        // The destructor calls this again after an explicit Shutdown, and the second call must do
        // nothing.
        if (done_) return;
        done_ = true;
        // Sources stop while the backend is still installed, so their channels are really halted.
        // The pointer is cleared before the device is destroyed, so a source stopped later finds
        // null rather than a dead backend. Stop does not alter the list, so no copy is needed
        // here.
        for (AudioSource* s : detail::LiveAudioSources()) s->Stop();
        detail::SetCurrentAudioBackend(nullptr);
        device_.reset();
    }

private:
    NullBackend null_;
    std::unique_ptr<MixerBackend> device_;
    // Kept as a member so its storage is reused from frame to frame.
    std::vector<AudioSource*> scratch_;
    bool done_ = false;
};

}  // namespace

std::unique_ptr<System> CreateAudioSystem(const EngineOptions& options) {
    return std::make_unique<AudioSystem>(options);
}

}  // namespace engine
