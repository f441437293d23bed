// The desktop program: options, the engine with a window, the first scene, the frame loop.
#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/Options.h"
#include "core/GameApp.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/Files.h"
#include "engine/core/Host.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Window.h"
#include "engine/setup/EngineSetup.h"
#include "screens/AdEmpty.h"

namespace {

// A start-up that stopped is shown in the window before the program closes; without a screen to
// show it on (the offscreen and dummy drivers of tests) the log line is all.
void ShowStartUpFailure(const std::string& reason) {
    SDL_Window* window = engine::Window::handle();
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!window || !driver || std::string(driver) == "offscreen" || std::string(driver) == "dummy") return;
    const std::string text = "游戏数据无法读取，游戏无法启动。\n\n" + reason;
    if (SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "僵尸突围", text.c_str(), window) != 0)
        std::fprintf(stderr, "rotmarch: could not show the message: %s\n", SDL_GetError());
}

}  // namespace

int main(int argc, char** argv) {
    rotmarch::AppOptions app;
    std::string error;
    if (!rotmarch::ParseOptions(argc, argv, app, error)) {
        std::fprintf(stderr, "rotmarch: %s\n%s", error.c_str(), rotmarch::UsageText());
        return 2;
    }
    if (app.help) {
        std::printf("%s", rotmarch::UsageText());
        return 0;
    }
    // Held until the process ends: a second copy on the same data root would write over this one's
    // save and settings.
    engine::DataRootLock dataRootLock;
    const auto lock = dataRootLock.Acquire(app.engine.dataRoot, &error);
    if (lock == engine::DataRootLock::Result::HeldElsewhere) {
        engine::Debug::LogError(error);
        return 1;
    }
    if (lock == engine::DataRootLock::Result::Unavailable)
        engine::Debug::LogWarning("Running without the data folder lock: " + error);
    if (!engine::StartEngine(app.engine)) {
        std::fprintf(stderr, "rotmarch: could not open a window with an OpenGL 3.3 context\n");
        return 1;
    }
    // A desktop has no advert service: the stand-in logs each call, never says it serves adverts
    // (so the advert manager grants rewards at once) and answers a video asked for anyway "fail".
    engine::Host::Install(std::make_unique<engine::DesktopHost>(app.channel, Rotmarch::AdEmpty::kObjectName));
    const auto& build = engine::SceneManager::buildList();
    const std::string first =
        !app.scene.empty() ? app.scene : (build.empty() ? std::string() : build.front());
    if (first.empty() || !engine::SceneManager::LoadSceneNow(first)) {
        engine::Debug::LogError("No scene to start with (" +
                                (first.empty() ? std::string("empty build list") : first) + ")");
        engine::StopEngine();
        return 1;
    }
    Uint64 last = SDL_GetPerformanceCounter();
    const double freq = static_cast<double>(SDL_GetPerformanceFrequency());
    long frames = 0;
    while (!engine::Engine::quitRequested()) {
        const Uint64 now = SDL_GetPerformanceCounter();
        const float dt = static_cast<float>(static_cast<double>(now - last) / freq);
        last = now;
        engine::Engine::RunFrame(dt);
        ++frames;
        if (app.maxFrames > 0 && frames >= app.maxFrames) engine::Engine::Quit();
    }
    const Rotmarch::GameApp& game = Rotmarch::GameApp::GetInstance();
    if (game.startUpStopped()) {
        ShowStartUpFailure(game.startUpError());
        engine::StopEngine();
        return 1;
    }
    engine::StopEngine();
    return 0;
}
