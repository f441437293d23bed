#pragma once
// A behaviour attached to a game object. The engine calls the hooks below; every hook call is
// guarded, so an exception that escapes one is logged with the object and component names and the
// frame goes on.
//
// Order: Awake then OnEnable inside Instantiate / scene load (only once the object is active in
// the hierarchy), Start before the first Update, OnDisable when the component or its object stops
// being active, OnDestroy when it is destroyed (or its scene unloads).
// Components talk to engine systems (physics, audio, drawing) from OnEnable/OnDisable: templates
// are never awoken, so their components stay inert.
#include <cstdint>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/core/TypeRegistry.h"

namespace engine {

class GameObject;
class Transform;
class Collider;

class Component : public Object {
public:
    Component();
    ~Component() override;

    virtual const char* TypeName() const = 0;
    // True for the type's own name and, for a type declared with ENGINE_COMPONENT_DERIVED, the
    // names of the types it derives from (a lookup by a base name finds the derived component).
    virtual bool IsKindOf(std::string_view typeName) const { return typeName == TypeName(); }
    // The hooks called often that the type overrides (HookBits); the world and physics skip a
    // component for a hook it leaves empty. A type declared without the macros answers all.
    enum HookBits : std::uint8_t {
        kHookUpdate = 1,
        kHookLateUpdate = 2,
        kHookOnGUI = 4,
        kHookTriggerStay = 8,
        kHookTriggerEnter = 16,
        kHookTriggerExit = 32,
        kHookTriggers = kHookTriggerEnter | kHookTriggerStay | kHookTriggerExit,
        kHookAll = 0xff,
    };
    virtual std::uint8_t DeclaredHooks() const { return kHookAll; }
    bool HasHook(HookBits h) const { return (hooks_ & h) != 0; }
    const TypeInfo* typeInfo() const;
    static void Describe(Describer& d);

    GameObject* gameObject() const { return gameObject_; }
    Transform* transform() const;
    const std::string& name() const;  // the object's name

    // Every component has an enabled flag; for Transform it stays true.
    bool enabled() const { return enabled_; }
    void SetEnabled(bool on);
    bool isActiveAndEnabled() const;

    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;

    // Lifecycle hooks.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnGUI() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnTriggerEnter(Collider* other) { (void)other; }
    virtual void OnTriggerStay(Collider* other) { (void)other; }
    virtual void OnTriggerExit(Collider* other) { (void)other; }

    // Timed routines owned by this component: started at once up to the first wait, resumed each
    // frame after Update, stopped when the component is destroyed or its object deactivated.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(const RoutineHandle& h);
    void StopAllRoutines();

    // Calls a registered method by name after a delay of game time.
    void Invoke(std::string_view method, float delay);
    void CancelInvoke();
    void CancelInvoke(std::string_view method);
    bool IsInvoking(std::string_view method) const;

    // Calls a registered method of this component by name; false when it has none of that name.
    bool CallMethod(std::string_view method, const Value& arg = {});

    bool awoken() const { return awoken_; }
    bool started() const { return started_; }

private:
    friend class GameObject;
    friend class World;
    GameObject* gameObject_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enabledCalled_ = false;  // OnEnable ran and OnDisable has not yet
    bool destroying_ = false;
    std::uint8_t hooks_ = kHookAll;  // DeclaredHooks(), read once the component is attached
    int worldIndex_ = -1;
    int hookIndex_[3] = {-1, -1, -1};  // places in the world's Update, LateUpdate and OnGUI lists
};

namespace detail {
// DeclaredHooks for T, given the hooks T's own scope names as its own: a class derived from T
// that does not declare itself with the macros may override anything.
template <class T>
std::uint8_t HooksOf(const Component* self, std::uint8_t own) {
    return typeid(*self) == typeid(T) ? own : static_cast<std::uint8_t>(Component::kHookAll);
}
}  // namespace detail

}  // namespace engine

#include "engine/core/GameObject.h"

namespace engine {
template <class T>
T* Component::GetComponent() const {
    return gameObject_->GetComponent<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return gameObject_->GetComponentInChildren<T>(includeInactive);
}
template <class T>
std::vector<T*> Component::GetComponentsInChildren(bool includeInactive) const {
    return gameObject_->GetComponentsInChildren<T>(includeInactive);
}
}  // namespace engine
