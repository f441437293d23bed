/*
 * Start looks up the template registry and sets the timer; Update polls the timer and has Produce
 * place the effects around the object. Each template is tested on its own, so a missing one costs
 * only its own piece.
 */
#include "enemies/BodyGeneratorScript.h"

#include "core/ResourceConfigScript.h"
#include "engine/core/Debug.h"
#include "engine/core/FieldTraits.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Resources.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"

namespace Rotmarch {

ENGINE_REGISTER_COMPONENT(BodyGeneratorScript)

void BodyGeneratorScript::Describe(engine::Describer& d) {
    engine::Component::Describe(d);
}

void BodyGeneratorScript::Start() {
    engine::GameObject* holder = engine::GameObject::Find("ResourceConfig");
    ResourceConfigScript* rc = holder ? holder->GetComponent<ResourceConfigScript>() : nullptr;
    // Scenes no longer carry the registry object; the registry is then the shared one.
    if (!rc) rc = ResourceConfigScript::Instance();
    if (!rc)
        engine::Debug::LogError(engine::Str("BodyGeneratorScript on '", gameObject()->Path(),
                                            "': no resource registry (object \"ResourceConfig\")"));
    // May stay empty after the error above; Update then keeps running the timer but produces
    // nothing.
    rConfig = engine::Ref<ResourceConfigScript>(rc);
    timer.SetTimer(kInterval, false);
}

void BodyGeneratorScript::Update() {
    if (!timer.Ready()) return;
    timer.Do();
    if (rConfig) Produce();
}

void BodyGeneratorScript::Produce() {
    const ResourceConfigScript& rc = *rConfig;
    const glm::vec3 p = transform()->position();
    const glm::quat none(1.f, 0.f, 0.f, 0.f);
    if (rc.deadBlood) engine::Instantiate(rc.deadBlood, p + glm::vec3(0.f, 0.5f, 0.f), none);
    // Turned 270 degrees about the x axis for the floor stains; glm expects radians, hence the
    // conversion.
    const glm::quat flat = glm::quat(glm::radians(glm::vec3(270.f, 0.f, 0.f)));
    // Draws 0..99, so 51..99 (49 percent) choose the first stain and 0..50 the second. If the
    // chosen template is missing, the other does not replace it.
    if (engine::Random::Range(0, 100) > 50) {
        if (rc.deadFoorblood) engine::Instantiate(rc.deadFoorblood, glm::vec3(p.x, kStainHeight, p.z), flat);
    } else if (rc.deadFoorblood2) {
        // Only x and z follow the object; the height is a fixed world value, unlike the offsets
        // used for the blood, body and head.
        engine::Instantiate(rc.deadFoorblood2, glm::vec3(p.x, kStain2Height, p.z), flat);
    }
    if (rc.deadbody[0]) engine::Instantiate(rc.deadbody[0], p + glm::vec3(0.f, 0.2f, 0.f), none);
    if (rc.deadhead[0]) {
        engine::GameObject* head =
            engine::Instantiate(rc.deadhead[0], p + glm::vec3(0.f, 2.f, 0.f), transform()->rotation());
        if (engine::Rigidbody* body = head ? head->GetComponent<engine::Rigidbody>() : nullptr) {
            // The upper bound is excluded: x and z run from -5 to 4 and y from -5 to -1, so the
            // push always has a downward part.
            const glm::vec3 push(static_cast<float>(engine::Random::Range(-5, 5)),
                                 static_cast<float>(engine::Random::Range(-5, 0)),
                                 static_cast<float>(engine::Random::Range(-5, 5)));
            body->AddForce(push, engine::ForceMode::Impulse);
        }
    }
}

}  // namespace Rotmarch
