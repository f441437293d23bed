/*
 * Saves up frame time and turns by the whole sum, so speed does not depend on frame rate: 45
 * degrees per second over 0.04 s gives 1.8 degrees.
 */
#include "screens/effects/RotateByTimeScript.h"

#include "engine/core/FieldTraits.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace Rotmarch {

ENGINE_REGISTER_COMPONENT(RotateByTimeScript)

void RotateByTimeScript::Describe(engine::Describer& d) {
    engine::Component::Describe(d);
    d.Field("rotateSpeed", &RotateByTimeScript::rotateSpeed);
}

void RotateByTimeScript::Update() {
    deltaTime += engine::Time::deltaTime();
    if (deltaTime < 0.03f) return;
    transform()->Rotate(rotateSpeed * deltaTime, engine::Space::Self);
    deltaTime = 0.f;
}

}  // namespace Rotmarch
