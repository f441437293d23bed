#pragma once
// Base of the game's manager components (run data, the resource registry, sound, screens, ...).
// Instance finds the live T in the loaded scenes or makes one from the template resource named
// exactly like T, renamed "(singleton) T" and kept across scene loads.
//
// Once a T has been destroyed other than through DestorySingleton (its scene went away, the
// program is shutting down), Instance answers null for T from then on: nothing is re-created
// while the world is being torn down.
#include <functional>
#include <mutex>
#include <string>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"

namespace Rotmarch {

// The class-wide state of every Singleton<T> registers a reset here, so that a new run of the
// engine in the same process (the next test) starts as a fresh program would.
class SingletonRegistry {
public:
    static void Register(std::function<void()> reset);
    static void ResetAll();
};

template <class T>
class Singleton : public engine::Component {
public:
    static void Describe(engine::Describer& d) { engine::Component::Describe(d); }

    // The live instance, found or created; null after the quit rule, or when the template is
    // missing or has no T on it (one log line).
    static T* Instance();
    // The live instance, never creating one.
    static T* Existing() {
        State& s = state();
        std::lock_guard<std::recursive_mutex> guard(s.lock);
        return s.instance.get();
    }
    static bool Exists() { return Existing() != nullptr; }
    // Destroys the instance without setting the quit rule.
    static void DestorySingleton();

    virtual void Init() {}

    // Subclasses that override OnDestroy call this one.
    void OnDestroy() override {
        State& s = state();
        std::lock_guard<std::recursive_mutex> guard(s.lock);
        if (!s.clearMode) s.applicationIsQuitting = true;
        s.clearMode = false;
    }

    static bool applicationIsQuitting() { return state().applicationIsQuitting; }

private:
    struct State {
        engine::Ref<T> instance;
        std::recursive_mutex lock;  // recursive: creating T may reach Instance again from its Awake
        bool applicationIsQuitting = false;
        bool clearMode = false;
    };
    static State& state() {
        static State* s = [] {
            auto* st = new State();
            SingletonRegistry::Register([st] {
                std::lock_guard<std::recursive_mutex> guard(st->lock);
                st->instance = nullptr;
                st->applicationIsQuitting = false;
                st->clearMode = false;
            });
            return st;
        }();
        return *s;
    }
};

template <class T>
T* Singleton<T>::Instance() {
    State& s = state();
    const std::string typeName = T::StaticTypeName();
    if (s.applicationIsQuitting) {
        engine::Debug::LogWarning(
            "[Singleton] Instance " + typeName +
            " already destroyed on application quit.Won't create again - returning null.");
        return nullptr;
    }
    std::lock_guard<std::recursive_mutex> guard(s.lock);
    if (s.instance) return s.instance.get();
    if (T* found = engine::FindObjectOfType<T>()) {
        s.instance = found;
        engine::Debug::Log("[Singleton] Using instance already created: " + found->gameObject()->name());
        return found;
    }
    const engine::Template tpl = engine::Resources::LoadTemplate(typeName);
    if (!tpl) {
        engine::Debug::LogError("[Singleton] cannot create " + typeName + ": template \"" + typeName +
                                "\" is missing");
        return nullptr;
    }
    engine::GameObject* obj = engine::Instantiate(tpl);
    T* made = obj ? obj->GetComponent<T>() : nullptr;
    if (!made) {
        engine::Debug::LogError("[Singleton] cannot create " + typeName + ": template \"" + typeName +
                                "\" has no " + typeName + " component");
        if (obj) {
            // Not a T: its destruction must not count as the end of T.
            engine::DestroyImmediate(obj);
        }
        return nullptr;
    }
    // Creation may have reached Instance again (a T that asks for itself while waking up).
    if (!s.instance) s.instance = made;
    obj->SetName("(singleton) " + typeName);
    engine::DontDestroyOnLoad(obj);
    engine::Debug::Log("[Singleton] An instance of " + typeName + " is needed in the scene, so '" +
                       obj->name() + "' was created with DontDestroyOnLoad.");
    return s.instance.get();
}

template <class T>
void Singleton<T>::DestorySingleton() {
    State& s = state();
    std::lock_guard<std::recursive_mutex> guard(s.lock);
    if (T* live = s.instance.get()) {
        s.clearMode = true;
        engine::DestroyImmediate(live->gameObject());
        s.instance = nullptr;
    }
}

}  // namespace Rotmarch
