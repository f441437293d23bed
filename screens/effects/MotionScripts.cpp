/*
 * Moves, scales or turns an object a little on each update. The scale-in and the walk advance by
 * game frame time, while the spinner compares real time with its next due moment and so keeps its
 * own pace. The three components share no state; each writes only its own object's transform.
 */
#include "screens/effects/MotionScripts.h"

#include "engine/core/FieldTraits.h"
#include "engine/core/Math.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace Rotmarch {

ENGINE_REGISTER_COMPONENT(ScaleAnimationScript)
ENGINE_REGISTER_COMPONENT(SpinnerRotate)
ENGINE_REGISTER_COMPONENT(MoveAroundScript)

void ScaleAnimationScript::Describe(engine::Describer& d) {
    engine::Component::Describe(d);
    d.Field("destScaleMax", &ScaleAnimationScript::destScaleMax);
    d.Field("destScaleMin", &ScaleAnimationScript::destScaleMin);
    d.Field("scaleSpeed", &ScaleAnimationScript::scaleSpeed);
}

void ScaleAnimationScript::Start() {
    destScale_ = engine::Random::Range(destScaleMin, destScaleMax);
}

void ScaleAnimationScript::Update() {
    engine::vec3 s = transform()->localScale();
    // Only x is compared, but growth is added equally to all axes, so unequal scales keep their
    // differences. The last step may pass the target slightly.
    if (s.x >= destScale_) return;
    transform()->SetLocalScale(s + engine::vec3(engine::Time::deltaTime() * scaleSpeed));
}

void SpinnerRotate::Describe(engine::Describer& d) {
    engine::Component::Describe(d);
    d.Field("Segments", &SpinnerRotate::Segments);
}

void SpinnerRotate::Start() {
    // Whole degrees per step: 12 segments give 30. Zero is caught first because it would divide by
    // zero.
    interval = Segments == 0 ? 0 : 360 / Segments;
}

void SpinnerRotate::Update() {
    const double now = engine::Time::realtimeSinceStartupAsDouble();
    if (now < nextFrame) return;
    nextFrame = now + 0.1;
    if (Segments == 0)
        ++rotation;
    else if (Segments == -1)
        rotation = 0;
    else
        rotation = (rotation + 1) % Segments;
    // The angle is rebuilt from the step count instead of added to the old rotation, so no error
    // builds up: step 3 of 12 is 90 degrees.
    transform()->SetLocalRotation(
        engine::Quat::AngleAxis(static_cast<float>(interval * rotation), engine::vec3(0, 0, -1)));
}

void MoveAroundScript::Describe(engine::Describer& d) {
    engine::Component::Describe(d);
    d.Field("pointA", &MoveAroundScript::pointA);
    d.Field("pointB", &MoveAroundScript::pointB);
    d.Field("target", &MoveAroundScript::target);
}

void MoveAroundScript::Update() {
    engine::Transform* self = transform();
    const engine::vec3 here = self->position();
    // Within 1 unit of a point the walk turns to the other one; pointA wins if both are that near.
    // Elsewhere the current target stands.
    if (pointA && glm::distance(here, pointA->position()) < 1.f)
        target = pointB;
    else if (pointB && glm::distance(here, pointB->position()) < 1.f)
        target = pointA;
    engine::Transform* to = target.get();
    if (!to) return;
    const engine::vec3 offset = to->position() - here;
    const float length = glm::length(offset);
    // A zero offset has no direction, and dividing by its length would give invalid numbers.
    if (length <= 0.f) return;
    self->Translate(offset / length * engine::Time::deltaTime() * 10.f, engine::Space::Self);
}

}  // namespace Rotmarch
