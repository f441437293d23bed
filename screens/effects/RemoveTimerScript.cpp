/*
 * Counts age from Start, not from construction, and destroys the whole object rather than just
 * this component on the first update where the age exceeds the limit.
 */
#include "screens/effects/RemoveTimerScript.h"

#include "engine/core/FieldTraits.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace Rotmarch {

ENGINE_REGISTER_COMPONENT(RemoveTimerScript)

void RemoveTimerScript::Describe(engine::Describer& d) {
    engine::Component::Describe(d);
    d.Field("life", &RemoveTimerScript::life);
}

void RemoveTimerScript::Start() {
    createdTime = engine::Time::time();
}

void RemoveTimerScript::Update() {
    if (engine::Time::time() - createdTime > life) engine::Destroy(gameObject());
}

}  // namespace Rotmarch
