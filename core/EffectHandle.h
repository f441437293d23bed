#pragma once
// The holder's grip on a looping effect taken from the sound manager's pool. The loop plays until
// Stop, or until the handle goes away with whatever holds it (a screen closed in the middle of a
// spin), so a pooled source is never left looping with nobody to stop it. Move-only; a handle
// that holds nothing (effects were off) reads false and its Stop does nothing.
#include "engine/core/Object.h"

namespace engine {
class AudioSource;
}

namespace Rotmarch {

class EffectHandle {
public:
    EffectHandle() = default;
    explicit EffectHandle(engine::AudioSource* source);
    ~EffectHandle();
    EffectHandle(EffectHandle&& other) noexcept;
    // Stops the loop this handle held before taking the other's.
    EffectHandle& operator=(EffectHandle&& other) noexcept;
    EffectHandle(const EffectHandle&) = delete;
    EffectHandle& operator=(const EffectHandle&) = delete;

    // Stops the sound and lets go of the source, which the pool may then hand to someone else.
    void Stop();
    bool isPlaying() const;
    // The pooled source while held, else null.
    engine::AudioSource* source() const { return source_.get(); }
    explicit operator bool() const { return source() != nullptr; }

private:
    engine::Ref<engine::AudioSource> source_;
};

}  // namespace Rotmarch
