#pragma once
// Script attached to an animator state. A controller file lists behaviours per state by type name
// with their fields ({"type": "HurtListener", "<field>": value}); every Animator gets its own
// instance per state, made from its controller when the animator is first set up and kept as
// long as the animator (through deactivation and pooling).
//
//   class HurtListener : public engine::StateMachineBehaviour {
//       ENGINE_BEHAVIOUR(HurtListener)
//   public:
//       void OnStateEnter(engine::Animator* a, const engine::AnimatorStateInfo& info, int layer) override;
//       static void Describe(engine::Describer& d);   // fields set from the controller file
//   };
//   // in the .cpp, which includes "engine/core/FieldTraits.h":
//   ENGINE_REGISTER_BEHAVIOUR(HurtListener)
//
// Behaviour classes derive from StateMachineBehaviour (or from one another) by single inheritance.
// Calls: OnStateEnter when the state starts (at the start of a transition into it), OnStateUpdate
// on every later animator step while it plays (normalised time past 1 on looping states and on
// clips held at their end), OnStateExit when it stops (at the end of a transition out of it).
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/TypeRegistry.h"

namespace engine {

class Animator;
struct AnimatorStateInfo;

class StateMachineBehaviour : public Object {
public:
    ~StateMachineBehaviour() override;
    virtual const char* TypeName() const = 0;
    static void Describe(Describer& d) { (void)d; }

    virtual void OnStateEnter(Animator* animator, const AnimatorStateInfo& stateInfo, int layerIndex);
    virtual void OnStateUpdate(Animator* animator, const AnimatorStateInfo& stateInfo, int layerIndex);
    virtual void OnStateExit(Animator* animator, const AnimatorStateInfo& stateInfo, int layerIndex);
};

struct BehaviourInfo {
    std::string name;
    std::function<StateMachineBehaviour*()> create;
    std::vector<FieldInfo> fields;
    const FieldInfo* FindField(std::string_view n) const;
    // A new instance with the fields of the prototype.
    StateMachineBehaviour* Clone(const StateMachineBehaviour& prototype) const;
};

class BehaviourRegistry {
public:
    static void Register(std::string name, std::function<StateMachineBehaviour*()> create,
                         const std::function<void(Describer&)>& describe);
    static const BehaviourInfo* Find(std::string_view name);
};

namespace detail {
template <class T>
struct BehaviourRegistrar {
    explicit BehaviourRegistrar(const char* name) {
        BehaviourRegistry::Register(
            name, []() -> StateMachineBehaviour* { return new T(); }, [](Describer& d) { T::Describe(d); });
    }
};
}  // namespace detail

}  // namespace engine

// Inside a behaviour class body: the registered type name.
#define ENGINE_BEHAVIOUR(T)                         \
public:                                             \
    static constexpr const char* StaticTypeName() { \
        return #T;                                  \
    }                                               \
    const char* TypeName() const override {         \
        return #T;                                  \
    }                                               \
                                                    \
private:

// In the behaviour's .cpp, at namespace scope.
#define ENGINE_REGISTER_BEHAVIOUR(T) \
    static const ::engine::detail::BehaviourRegistrar<T> engine_behaviour_registrar_##T(#T);
