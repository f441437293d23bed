/*
 * Moves a tracer along the line from beginPos to endPos in steps of gathered time, and deactivates
 * it near the end.
 */
#include "battle/FireLineScript.h"

#include "engine/core/FieldTraits.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace Rotmarch {

ENGINE_REGISTER_COMPONENT(FireLineScript)

void FireLineScript::Describe(engine::Describer& d) {
    engine::Component::Describe(d);
    d.Field("beginPos", &FireLineScript::beginPos);
    d.Field("endPos", &FireLineScript::endPos);
    d.Field("speed", &FireLineScript::speed);
}

void FireLineScript::Start() {
    startTime = engine::Time::time();
}

void FireLineScript::Update() {
    // At 0.016 s a frame, the first frame moves nothing and the second takes one step of 0.032 s.
    deltaTime += engine::Time::deltaTime();
    if (deltaTime < 0.03f) return;
    const engine::vec3 path = endPos - beginPos;
    const float length = glm::length(path);
    engine::Transform* t = transform();
    // The length test keeps equal end points from causing a division by zero.
    if (length > 0.f) t->Translate(path / length * speed * deltaTime, engine::Space::World);
    if (glm::length(t->position() - endPos) < 1.f) gameObject()->SetActive(false);
    deltaTime = 0.f;
}

}  // namespace Rotmarch
