#include "engine/setup/EngineSetup.h"

#include "engine/core/Debug.h"
#include "engine/core/SceneManager.h"

// Each module declares its factory in its System header; a module that is not built yet is skipped.
#if __has_include("engine/input/InputSystem.h")
#include "engine/input/InputSystem.h"
#define ROTMARCH_HAS_INPUT 1
#endif
#if __has_include("engine/physics/PhysicsSystem.h")
#include "engine/physics/PhysicsSystem.h"
#define ROTMARCH_HAS_PHYSICS 1
#endif
#if __has_include("engine/anim/AnimSystem.h")
#include "engine/anim/AnimSystem.h"
#define ROTMARCH_HAS_ANIM 1
#endif
#if __has_include("engine/nav/NavSystem.h")
#include "engine/nav/NavSystem.h"
#define ROTMARCH_HAS_NAV 1
#endif
#if __has_include("engine/tween/TweenSystem.h")
#include "engine/tween/TweenSystem.h"
#define ROTMARCH_HAS_TWEEN 1
#endif
#if __has_include("engine/render/RenderSystem.h")
#include "engine/render/RenderSystem.h"
#define ROTMARCH_HAS_RENDER 1
#endif
#if __has_include("engine/ui/UiSystem.h")
#include "engine/ui/UiSystem.h"
#define ROTMARCH_HAS_UI 1
#endif
#if __has_include("engine/audio/AudioSystem.h")
#include "engine/audio/AudioSystem.h"
#define ROTMARCH_HAS_AUDIO 1
#endif

namespace engine {

bool StartEngine(const EngineOptions& options) {
    Engine::Init(options);
    // The order here is the order of each frame step (see Engine.h).
#ifdef ROTMARCH_HAS_RENDER
    // Drawing first: it owns the window that input reads from.
    auto render = CreateRenderSystem(options);
    if (!render) return false;
#endif
#ifdef ROTMARCH_HAS_INPUT
    Engine::AddSystem(CreateInputSystem(options));
#endif
#ifdef ROTMARCH_HAS_PHYSICS
    Engine::AddSystem(CreatePhysicsSystem(options));
#endif
#ifdef ROTMARCH_HAS_ANIM
    Engine::AddSystem(CreateAnimSystem(options));
#endif
#ifdef ROTMARCH_HAS_NAV
    Engine::AddSystem(CreateNavSystem(options));
#endif
#ifdef ROTMARCH_HAS_TWEEN
    Engine::AddSystem(CreateTweenSystem(options));
#endif
#ifdef ROTMARCH_HAS_RENDER
    Engine::AddSystem(std::move(render));
#endif
#ifdef ROTMARCH_HAS_UI
    Engine::AddSystem(CreateUiSystem(options));
#endif
#ifdef ROTMARCH_HAS_AUDIO
    Engine::AddSystem(CreateAudioSystem(options));
#endif
    if (!SceneManager::LoadBuildList()) Debug::LogWarning("Starting without a scene build list");
    return true;
}

void StopEngine() { Engine::Shutdown(); }

}  // namespace engine
