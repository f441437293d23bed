/*
 * Switches the camera off in Start, notes the time, and switches it on again in Update once the
 * delay has passed.
 */
#include "battle/DelayCameraDisplayScript.h"

#include "engine/core/FieldTraits.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"

namespace Rotmarch {

ENGINE_REGISTER_COMPONENT(DelayCameraDisplayScript)

void DelayCameraDisplayScript::Describe(engine::Describer& d) {
    engine::Component::Describe(d);
    d.Field("delayTime", &DelayCameraDisplayScript::delayTime);
}

void DelayCameraDisplayScript::Start() {
    if (auto* cam = GetComponent<engine::Camera>()) cam->SetEnabled(false);
    startTime = engine::Time::time();
}

void DelayCameraDisplayScript::Update() {
    // Stays true after the delay, so a camera switched off elsewhere is enabled again on the next
    // update.
    if (engine::Time::time() - startTime > delayTime)
        if (auto* cam = GetComponent<engine::Camera>()) cam->SetEnabled(true);
}

}  // namespace Rotmarch
