/*
 * Drives the systems, the world, the routines and the services through one frame in a fixed order.
 * Init prepares clocks, resources and services, RunFrame then does one pass, and Shutdown takes
 * everything down with the services last. Systems are kept in the order they were added, which is
 * also their order within each frame step.
 */
#include "engine/core/Engine.h"

#include <cmath>

#include "engine/core/Debug.h"
#include "engine/core/EngineServices.h"
#include "engine/core/Resources.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

namespace engine {
namespace {
bool g_initialized = false;
EngineOptions g_options;
double g_fixedAccumulator = 0;
int g_sceneLoadToken = 0;
}  // namespace

std::vector<std::unique_ptr<System>>& Engine::systems() {
    static std::vector<std::unique_ptr<System>> s;
    return s;
}

void Engine::Init(const EngineOptions& options) {
    // A second Init also drops the systems added so far, so they have to be added again after it.
    if (g_initialized) Shutdown();
    g_options = options;
    Time::Reset();
    g_fixedAccumulator = 0;
    quitRequested_ = false;
    Debug::SetEnabled(true);
    Resources::SetRoot(options.assetRoot);  // empty: the game's own assets/
    // The list is read when a scene loads, so systems added after Init are told as well.
    g_sceneLoadToken = SceneManager::sceneLoaded().Add([](Scene*) {
        for (auto& s : systems()) s->SceneLoaded();
    });
    detail::StartServices(options);
    g_initialized = true;
}

void Engine::Shutdown() {
    if (!g_initialized) return;
    World::Reset();
    Resources::ClearCache();
    SceneManager::Reset();
    // Systems go last, newest first: they may hold resources the objects released above.
    auto& s = systems();
    for (auto it = s.rbegin(); it != s.rend(); ++it) (*it)->Shutdown();
    s.clear();
    Routines::Clear();
    // After everything else: OnDestroy and system shutdown may still change settings.
    detail::StopServices();
    g_initialized = false;
}

bool Engine::initialized() { return g_initialized; }
const EngineOptions& Engine::options() { return g_options; }

void Engine::AddSystem(std::unique_ptr<System> system) { systems().push_back(std::move(system)); }

void Engine::RunFrame(float unscaledDt) {
    auto& sys = systems();
    // 1
    Time::Advance(unscaledDt);
    detail::ServicesBeginFrame();
    for (auto& s : sys) s->PollInput();
    SceneManager::ProcessPending();
    // 2
    World::RunStarts();
    // 3: fixed steps of game time, at most a few per frame so a slow frame cannot snowball.
    g_fixedAccumulator += Time::deltaTime();
    const float fixed = Time::fixedDeltaTime();
    int steps = 0;
    // The tolerance lets a sum that rounding left just short count as a full step. With steps of
    // 0.02 and 0.05 gathered, two steps run and 0.01 carries over.
    while (g_fixedAccumulator >= fixed - 1e-6 && steps < 5) {
        for (auto& s : sys) s->FixedStep(fixed);
        g_fixedAccumulator -= fixed;
        ++steps;
    }
    // At the limit, whole steps still owed are dropped and the part step is kept: 0.33 gathered at
    // 0.02 leaves 0.23 after five steps, which becomes 0.01.
    if (steps == 5) g_fixedAccumulator = std::fmod(g_fixedAccumulator, static_cast<double>(fixed));
    // 4
    World::RunUpdates();
    // 5
    Routines::ResumeDue();
    // 6, 7
    const float dt = Time::deltaTime();
    for (auto& s : sys) s->Animate(dt);
    for (auto& s : sys) s->PostAnimate(dt);
    // 8
    World::RunLateUpdates();
    // 9
    for (auto& s : sys) s->Render();
    for (auto& s : sys) s->BeginGUI();
    World::RunOnGUI();
    for (auto& s : sys) s->EndGUI();
    // 10
    World::EndOfFrame();
    for (auto& s : sys) s->EndOfFrame();
    detail::ServicesEndFrame();
}

void Engine::RunFrames(int n, float dt) {
    for (int i = 0; i < n; ++i) RunFrame(dt);
}

}  // namespace engine
