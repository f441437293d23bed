#pragma once
// The animation module: advances every enabled Animator and Animation once per frame, after
// Update and before LateUpdate.
#include <memory>

#include "engine/core/Engine.h"

namespace engine {

class Animator;
class Animation;

std::unique_ptr<System> CreateAnimSystem(const EngineOptions& options);

// The components register themselves while enabled and active.
namespace anim {
void Register(Animator* a);
void Unregister(Animator* a);
void Register(Animation* a);
void Unregister(Animation* a);
}  // namespace anim

}  // namespace engine
