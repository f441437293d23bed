#pragma once
// The tween system: advances every tween after the animators (PostAnimate).
#include <memory>

#include "engine/core/Engine.h"

namespace engine {

std::unique_ptr<System> CreateTweenSystem(const EngineOptions& options);

}  // namespace engine
