#pragma once
// The frame loop and the engine's systems. Modules (input, physics, drawing, ...) plug in as
// Systems with hooks at their place in the frame:
//
//   1. clocks advance; PollInput; a pending scene load finishes
//   2. Start of components that have not started
//   3. FixedStep (physics, in fixed steps of game time; trigger events)
//   4. Update
//   5. routines resume
//   6. Animate (animators; animation events and state behaviours)
//   7. PostAnimate (navigation crowd, tweens)
//   8. LateUpdate
//   9. Render (cameras by depth, UI canvases), then the OnGUI pass between BeginGUI/EndGUI
//  10. EndOfFrame: destroyed objects are freed, changed settings are written
#include <filesystem>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

namespace engine {

class System {
public:
    virtual ~System() = default;
    virtual const char* name() const = 0;
    virtual void PollInput() {}
    virtual void FixedStep(float dt) { (void)dt; }
    virtual void Animate(float dt) { (void)dt; }
    virtual void PostAnimate(float dt) { (void)dt; }
    virtual void Render() {}
    virtual void BeginGUI() {}
    virtual void EndGUI() {}
    virtual void EndOfFrame() {}
    // After a scene has been loaded and awoken (navigation bakes its mesh here).
    virtual void SceneLoaded() {}
    virtual void Shutdown() {}
};

struct EngineOptions {
    bool headless = true;  // null renderer, null audio, injected input
    std::filesystem::path assetRoot;  // empty: the source tree's assets/
    std::filesystem::path dataRoot;   // empty: $XDG_DATA_HOME/rotmarch
    int width = 1280;
    int height = 720;
    bool fullscreen = false;
    bool touch = false;
    bool debugKeys = false;  // the game's debug keys (kill, heal, level up) are live
};

class Engine {
public:
    static void Init(const EngineOptions& options);
    static void Shutdown();
    static bool initialized();
    static const EngineOptions& options();

    // One frame with the given unscaled frame time in seconds.
    static void RunFrame(float unscaledDt);
    // Convenience for tests: n frames of dt each.
    static void RunFrames(int n, float dt);

    static void AddSystem(std::unique_ptr<System> system);
    template <class T>
    static T* GetSystem() {
        for (auto& s : systems())
            if (T* t = dynamic_cast<T*>(s.get())) return t;
        return nullptr;
    }

    static void Quit() { quitRequested_ = true; }
    static bool quitRequested() { return quitRequested_; }
    static void ClearQuit() { quitRequested_ = false; }

private:
    static std::vector<std::unique_ptr<System>>& systems();
    static inline bool quitRequested_ = false;
};

}  // namespace engine
