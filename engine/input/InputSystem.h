#pragma once
// The input system: polls SDL once per frame (window close quits the engine) and fills Input.
#include <memory>

#include "engine/core/Engine.h"

namespace engine {

std::unique_ptr<System> CreateInputSystem(const EngineOptions& options);

}  // namespace engine
