#pragma once
// The engine's object table: every live object and component, the loaded scenes, pending
// destruction, and the per-frame calls into components. Static, like the other engine services.
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Component;
class GameObject;

class Scene {
public:
    Scene(std::string name, int buildIndex) : name_(std::move(name)), buildIndex_(buildIndex) {}
    const std::string& name() const { return name_; }
    int buildIndex() const { return buildIndex_; }
    bool isLoaded() const { return loaded_; }
    const std::vector<GameObject*>& rootObjects() const { return roots_; }

private:
    friend class World;
    friend class SceneManager;
    std::string name_;
    int buildIndex_ = -1;
    bool loaded_ = true;
    std::vector<GameObject*> roots_;
};

class World {
public:
    // The scene new objects go to, and the one for objects kept across loads.
    static Scene* activeScene();
    static Scene* keptScene();
    // Loaded scenes in search order: the active scene first, the kept scene last.
    static std::vector<Scene*> loadedScenes();
    static Scene* CreateScene(std::string name, int buildIndex);
    static void SetActiveScene(Scene* s);
    // Destroys every object of the scene at once (OnDisable/OnDestroy run now) and drops the scene.
    static void UnloadScene(Scene* s);

    // Live components of loaded scenes, in creation order (templates excluded).
    static void ForEachComponent(const std::function<void(Component*)>& fn);
    // Pre-order walk of every object of the loaded scenes (inactive ones included).
    static void ForEachObject(const std::function<void(GameObject*)>& fn);
    static size_t objectCount();
    static size_t componentCount();
    // Moves whenever a component is added to any object (templates too) or leaves the world: what
    // is worked out from the set of components an object has stays good while it has not moved.
    static unsigned long long componentsVersion() { return componentsVersion_; }

    // Frame steps.
    static void RunStarts();
    static void RunUpdates();
    static void RunLateUpdates();
    static void RunOnGUI();
    // Called before each component's OnGUI (the GUI pass keeps per-component state such as depth).
    static void SetBeforeOnGUI(void (*hook)(const Component*)) { beforeOnGUI_ = hook; }
    static void EndOfFrame();  // delayed and pending destroys, then frees memory

    // Calls fn, logging an escaping exception with the component's object and type.
    static void Guard(Component* c, const char* hook, const std::function<void()>& fn);

    // Everything goes: every scene, template and object (engine shutdown, test teardown).
    static void Reset();

    // Internals used by GameObject, Component, Transform and the loaders.
    static GameObject* NewObject(std::string name, bool isTemplate);
    static void SetRootScene(GameObject* root, Scene* scene);  // root of scene, or detach if null
    static void RemoveRoot(GameObject* obj);
    static void NoteComponentAdded() { ++componentsVersion_; }
    static void RegisterComponent(Component* c);
    static void UnregisterComponent(Component* c);
    static void QueueStart(Component* c);
    static void ActivateTree(GameObject* obj);    // Awake/OnEnable where the object now counts as active
    static void DeactivateTree(GameObject* obj);  // OnDisable where it stops counting as active
    static void ScheduleDestroy(GameObject* obj, float delay);
    static void ScheduleDestroy(Component* c, float delay);
    static void DestroyNow(GameObject* obj);
    static void DestroyNow(Component* c);

private:
    static inline void (*beforeOnGUI_)(const Component*) = nullptr;
    static inline unsigned long long componentsVersion_ = 1;
};

}  // namespace engine
