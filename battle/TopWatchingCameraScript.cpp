/*
 * Keeps a camera at a fixed world-space offset from the player and lets the held mouse turn the
 * player under it. Init measures the offset once and sets the started flag that LateUpdate waits
 * for. From then on each late step adds mouse movement to the angles, applies the horizontal one
 * to the player and places the camera from the player's new position.
 */
#include "battle/TopWatchingCameraScript.h"

#include <algorithm>

#include "battle/GameScene.h"
#include "battle/InputController.h"
#include "battle/Player.h"
#include "battle/ScreenBloodScript.h"
#include "engine/core/Debug.h"
#include "engine/core/FieldTraits.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"

namespace Rotmarch {

ENGINE_REGISTER_COMPONENT(TopWatchingCameraScript)

void TopWatchingCameraScript::Describe(engine::Describer& d) {
    BaseCameraScript::Describe(d);
    d.Field("cameraset", &TopWatchingCameraScript::cameraset);
}

void TopWatchingCameraScript::Awake() {
    cameraType = CameraType::TopWatchingCamera;
    engine::Camera* main = engine::Camera::main();
    // Without a main camera yet the rig itself is what moves.
    cameraTransform = main ? main->transform() : transform();
}

void TopWatchingCameraScript::Init() {
    BaseCameraScript::Init();
    engine::Transform* pt = player ? player->GetTransform() : nullptr;
    if (pt) {
        // The offset passes through the player's pose once and is then kept as a world vector, so
        // later turns of the player do not swing the camera around.
        moveTo = pt->TransformPoint(cameraDistanceFromPlayer);
        absoluteDistanceFromPlayer = moveTo - pt->position();
        transform()->LookAt(pt->position());
    }
    started = true;
}

void TopWatchingCameraScript::LateUpdate() {
    if (!started) return;
    UpdateMouseHold();
    deltaTime = engine::Time::deltaTime();
    // On a desktop the held mouse turns this view directly.
    InputController* input = player ? player->InputController() : nullptr;
    const bool held = input && input->HoldsMouse();
    const float rx = held ? engine::Input::GetAxis("Mouse X") : 0.f;
    const float ry = held ? engine::Input::GetAxis("Mouse Y") : 0.f;
    angelH += rx * deltaTime * cameraSwingSpeed;
    angelV = std::clamp(angelV + ry * deltaTime * cameraSwingSpeed, minAngelV, maxAngelV);
    engine::Transform* pt = player ? player->GetTransform() : nullptr;
    // Outside GamePlaying the angles above still collect mouse movement, but neither player nor
    // camera is moved until play goes on.
    if (pt && gameScene && gameScene->PlayingState() == PlayingState::GamePlaying) {
        pt->SetRotation(engine::Quat::Euler(0.f, angelH, 0.f));
        moveTo = pt->position() + absoluteDistanceFromPlayer;
        if (cameraTransform) cameraTransform->SetPosition(moveTo);
    }
    lastUpdateTime = engine::Time::time();
}

}  // namespace Rotmarch
