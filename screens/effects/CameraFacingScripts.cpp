/*
 * Turns an object towards the main camera on a throttled tick, and registers two companions that
 * only keep a time stamp. The camera's transform is looked up once at start and reused on later
 * ticks, so a main camera that appears or changes afterwards is not picked up.
 */
#include "screens/effects/CameraFacingScripts.h"

#include "engine/core/FieldTraits.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"

namespace Rotmarch {

ENGINE_REGISTER_COMPONENT(LookAtCameraScript)
ENGINE_REGISTER_COMPONENT(PlayAnimationScript)
ENGINE_REGISTER_COMPONENT(ScreenDirection)

void LookAtCameraScript::Describe(engine::Describer& d) {
    engine::Component::Describe(d);
}

void LookAtCameraScript::Start() {
    if (auto* cam = engine::Camera::main()) cameraTransform = cam->transform();
}

void LookAtCameraScript::Update() {
    const float now = engine::Time::time();
    if (now - lastUpdateTime < 0.02f) return;
    lastUpdateTime = now;
    // With no main camera at start the reference stays null, and the object keeps its rotation.
    if (auto* cam = cameraTransform.get()) transform()->LookAt(cam);
}

void PlayAnimationScript::Describe(engine::Describer& d) {
    engine::Component::Describe(d);
    d.Field("animationName", &PlayAnimationScript::animationName);
}

void PlayAnimationScript::Update() {
    const float now = engine::Time::time();
    if (now - lastUpdateTime >= 0.02f) lastUpdateTime = now;
}

void ScreenDirection::Describe(engine::Describer& d) {
    engine::Component::Describe(d);
}

void ScreenDirection::Start() {
    startTime = engine::Time::time();
}

}  // namespace Rotmarch
