#pragma once
// Starts the engine with every module's system in frame order.
#include "engine/core/Engine.h"

namespace engine {

// Engine::Init plus the systems of every module (input, physics, animation, navigation, tweens,
// drawing, UI, audio), headless or with a window as the options say. False when a window or GL
// context was asked for and could not be made.
bool StartEngine(const EngineOptions& options);
void StopEngine();

}  // namespace engine
