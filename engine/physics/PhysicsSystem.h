#pragma once
// The physics module: owns the collision world, steps it in fixed steps and raises trigger events.
#include <memory>

#include "engine/core/Engine.h"

namespace engine {

std::unique_ptr<System> CreatePhysicsSystem(const EngineOptions& options);

}  // namespace engine
