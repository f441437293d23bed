#pragma once
// The audio system: registers the clip loader (assets/audio/*.wav) and plays sources through
// SDL2_mixer, or through nothing when headless or when no device opens (play state is kept
// either way).
#include <memory>

#include "engine/core/Engine.h"

namespace engine {

std::unique_ptr<System> CreateAudioSystem(const EngineOptions& options);

}  // namespace engine
