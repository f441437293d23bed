/*
 * Turns a binding written as data into a call when the event fires: it resolves the target, picks
 * and converts the argument, then looks the method up by name. A lookup that fails is logged with
 * the owner's path and returns false.
 */
#include "engine/ui/UiBinding.h"

#include "engine/core/Debug.h"
#include "engine/core/FieldTraits.h"
#include "engine/core/GameObject.h"

namespace engine {

void UiBinding::Describe(Describer& d) {
    d.Field("target", &UiBinding::target);
    d.Field("method", &UiBinding::method);
    d.Field("arg", &UiBinding::arg);
    d.Field("argComponent", &UiBinding::argComponent);
}

bool UiBinding::Invoke(const GameObject* owner, const Value& dynamicArg) const {
    const std::string where = owner ? owner->Path() : std::string("?");
    GameObject* t = target.get();
    if (!t) {
        Debug::LogError(
            Str("UI binding on '", where, "': the target of ", method, " is missing or destroyed"));
        return false;
    }
    // The authored arg wins: a slider binding with arg 3 passes 3, not the slider's value.
    Value a = arg.empty() ? dynamicArg : arg;
    if (!argComponent.empty()) {
        auto* obj = dynamic_cast<GameObject*>(a.AsObject());
        Component* c = obj ? obj->GetComponent(argComponent) : nullptr;
        if (!c) {
            Debug::LogError(
                Str("UI binding on '", where, "': argument of ", method, " has no component ", argComponent));
            return false;
        }
        a = Value(static_cast<Object*>(c));
    }
    // The first live component with the method decides the result, and no later one is tried.
    // Returning at once also means the list is not walked further after a call that may change it.
    for (const auto& c : t->components()) {
        if (!c->alive()) continue;
        const TypeInfo* info = c->typeInfo();
        if (info && info->FindMethod(method)) return c->CallMethod(method, a);
    }
    Debug::LogError(
        Str("UI binding on '", where, "': no component of '", t->Path(), "' has a method ", method));
    return false;
}

}  // namespace engine
