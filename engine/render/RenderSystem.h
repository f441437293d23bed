#pragma once
// The drawing module: the window and OpenGL context (or the null backend when headless), the
// cameras, renderers, lights, particles, the OnGUI pass, screen capture, and the loaders of
// materials (assets/materials/*.json), textures (PNG) and built-in meshes.
#include <memory>

#include "engine/core/Engine.h"

namespace engine {

// Null when a window was asked for (headless false) and no window or OpenGL 3.3 context could be made.
std::unique_ptr<System> CreateRenderSystem(const EngineOptions& options);

}  // namespace engine
