/*
 * Finds the resource registry once in Start, then lets a timer decide in which frames Update does
 * the warm-up work. Without a registry the component stays in place but idle.
 */
#include "core/InitiatePerformanceScript.h"

#include "core/ResourceConfigScript.h"
#include "engine/core/Debug.h"
#include "engine/core/FieldTraits.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"

namespace Rotmarch {

ENGINE_REGISTER_COMPONENT(InitiatePerformanceScript)

void InitiatePerformanceScript::Describe(engine::Describer& d) {
    engine::Component::Describe(d);
}

void InitiatePerformanceScript::Start() {
    engine::GameObject* holder = engine::GameObject::Find("ResourceConfig");
    rConfig = holder ? holder->GetComponent<ResourceConfigScript>() : nullptr;
    // Logged once here; afterwards the null rConfig makes Update return at its first line.
    if (!rConfig)
        engine::Debug::LogError(
            "[InitiatePerformanceScript] no object \"ResourceConfig\" with a ResourceConfigScript; nothing "
            "to warm up");
    timer.SetTimer(1.f, false);
}

void InitiatePerformanceScript::Update() {
    if (!rConfig || !timer.Ready()) return;
    const auto& body = rConfig->deadbody[0];
    if (body) {
        const engine::vec3 at = transform()->position() + engine::vec3(0, 0.2f, 0);
        for (int i = 0; i < kCopies; ++i)
            if (engine::GameObject* copy = engine::Instantiate(body, at, engine::quat(1, 0, 0, 0)))
                engine::Destroy(copy);
    }
    // Outside the template check, so the timer is handled the same way whether or not there was a
    // body to copy.
    timer.Do();
}

}  // namespace Rotmarch
