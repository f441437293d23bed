#pragma once
// The navigation module: bakes (or loads) the nav mesh when a scene loads and steps the crowd of
// agents after animation each frame.
#include <memory>

#include "engine/core/Engine.h"

namespace engine {

std::unique_ptr<System> CreateNavSystem(const EngineOptions& options);

}  // namespace engine
