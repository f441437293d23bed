#pragma once
// Bindings authored in templates: call a method by name on a component of a target object.
//   "onClick": [{"target": "UISelectGun", "method": "OnGunSelectPressed", "arg": {"path": "Gun1"},
//                "argComponent": "Button"},
//               {"target": ".", "method": "OnGoPressed", "arg": 3}]
// "arg" is an int, float, bool, string or object path ({"path": "a/b"}); "argComponent" turns an
// object argument into that object's component of the named type. A binding without "arg" passes
// the widget's own value (a slider's float, a toggle's bool). Code adds listeners to the same event.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/Value.h"

namespace engine {

class GameObject;

struct UiBinding {
    Ref<GameObject> target;
    std::string method;
    Value arg;
    std::string argComponent;

    static void Describe(Describer& d);
    // Calls the method on the first component of the target that has it; false (and one log line
    // naming the owner) when the target is gone or has no such method.
    bool Invoke(const GameObject* owner, const Value& dynamicArg) const;
};

// The value-changed / click event of a widget: template bindings plus listeners added in code.
template <class... Args>
class UiEvent {
public:
    std::vector<UiBinding> bindings;

    int AddListener(std::function<void(Args...)> fn) { return listeners_.Add(std::move(fn)); }
    void RemoveListener(int token) { listeners_.Remove(token); }
    void RemoveAllListeners() { listeners_.Clear(); }
    size_t listenerCount() const { return listeners_.size(); }

    // Bindings first (in authored order), then code listeners.
    void Invoke(const GameObject* owner, Args... args) {
        Value dyn;
        if constexpr (sizeof...(Args) == 1) dyn = ToValue(args...);
        for (const UiBinding& b : bindings) b.Invoke(owner, dyn);
        listeners_(args...);
    }

private:
    template <class A>
    static Value ToValue(const A& a) {
        if constexpr (std::is_constructible_v<Value, A>)
            return Value(a);
        else
            return Value();
    }
    Event<Args...> listeners_;
};

}  // namespace engine
