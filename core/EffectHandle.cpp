/*
 * Ties a pooled looping sound to the lifetime of one handle, with destruction, Stop and move
 * assignment all ending the held loop.
 */
#include "core/EffectHandle.h"

#include <utility>

#include "engine/audio/AudioSource.h"

namespace Rotmarch {

EffectHandle::EffectHandle(engine::AudioSource* source) : source_(source) {}

EffectHandle::~EffectHandle() {
    Stop();
}

// Emptying the other handle keeps its destructor from stopping the loop just taken over.
EffectHandle::EffectHandle(EffectHandle&& other) noexcept : source_(std::exchange(other.source_, nullptr)) {}

EffectHandle& EffectHandle::operator=(EffectHandle&& other) noexcept {
    // Without this test, assigning a handle to itself would stop its own loop.
    if (this != &other) {
        Stop();
        source_ = std::exchange(other.source_, nullptr);
    }
    return *this;
}

void EffectHandle::Stop() {
    if (engine::AudioSource* s = source_.get()) s->Stop();
    // Let go after stopping, so a second Stop cannot silence the source's next user.
    source_ = nullptr;
}

bool EffectHandle::isPlaying() const {
    engine::AudioSource* s = source_.get();
    return s && s->isPlaying();
}

}  // namespace Rotmarch
