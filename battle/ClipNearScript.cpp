/*
 * Switches its object's renderer by the distance to the battle camera. Start launches a routine
 * that fetches both transforms a frame later, and Update does nothing until that is done.
 */
#include "battle/ClipNearScript.h"

#include "battle/BaseCameraScript.h"
#include "battle/GameScene.h"
#include "core/GameApp.h"
#include "engine/core/FieldTraits.h"
#include "engine/core/Transform.h"
#include "engine/render/Renderer.h"

namespace Rotmarch {

ENGINE_REGISTER_COMPONENT(ClipNearScript)

namespace {
engine::Routine WaitAndBind(ClipNearScript* self) {
    co_await engine::NextFrame{};
    self->selfTrans = self->transform();
    GameScene* scene = GameApp::GetInstance().GetGameScene();
    BaseCameraScript* camera = scene ? scene->GetCamera() : nullptr;
    self->cameraTrans = camera ? camera->transform() : nullptr;
    // Set even when no camera was found, so Update still has to test the pointers.
    self->init = true;
}
}  // namespace

void ClipNearScript::Describe(engine::Describer& d) {
    engine::Component::Describe(d);
}

void ClipNearScript::Start() {
    StartRoutine(WaitAndBind(this));
}

void ClipNearScript::Update() {
    if (!init || !selfTrans || !cameraTrans) return;
    const glm::vec3 d = selfTrans->position() - cameraTrans->position();
    // Compares squared lengths: an offset of (3, 0, 4) gives 25 and is still drawn.
    if (auto* r = GetComponent<engine::Renderer>()) r->SetEnabled(glm::dot(d, d) >= 25.f);
}

}  // namespace Rotmarch
