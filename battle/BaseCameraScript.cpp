/*
 * Does the work battle cameras share: placing the rig behind the player, recoil and hit shakes,
 * music volume, mouse hold and walls that turn see-through. Init fetches the battle and its player
 * from GameApp, and the player-dependent methods do nothing while that pointer is null. Recoil is
 * a tween copied from the current gun's model onto "Main Camera", so it has to be rebuilt when the
 * gun changes. ForgetBattle drops the plain pointers to the battle, and a new Init is needed after
 * it.
 */
#include "battle/BaseCameraScript.h"

#include <cmath>

#include "battle/GameScene.h"
#include "battle/InputController.h"
#include "battle/Player.h"
#include "battle/ScreenBloodScript.h"
#include "battle/Weapon.h"
#include "core/GameApp.h"
#include "core/GameState.h"
#include "core/PhysicsLayer.h"
#include "core/SoundManager.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Debug.h"
#include "engine/core/FieldTraits.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/Window.h"
#include "engine/tween/TweenAnimation.h"

namespace Rotmarch {

void BaseCameraScript::Describe(engine::Describer& d) {
    engine::Component::Describe(d);
    d.Field("bindAvatarToCamera", &BaseCameraScript::bindAvatarToCamera);
    d.Field("shoot_state_duration", &BaseCameraScript::shoot_state_duration);
    d.Field("angelH", &BaseCameraScript::angelH);
    d.Field("angelV", &BaseCameraScript::angelV);
    d.Field("shakeAni", &BaseCameraScript::shakeAni);
    d.Field("cameraDistanceFromPlayerWhenIdle", &BaseCameraScript::cameraDistanceFromPlayerWhenIdle);
    d.Field("cameraDistanceFromPlayerWhenAimed", &BaseCameraScript::cameraDistanceFromPlayerWhenAimed);
    d.Field("cameraSwingSpeed", &BaseCameraScript::cameraSwingSpeed);
    d.Field("minAngelV", &BaseCameraScript::minAngelV);
    d.Field("maxAngelV", &BaseCameraScript::maxAngelV);
    d.Field("fixedAngelV", &BaseCameraScript::fixedAngelV);
    d.Field("isAngelVFixed", &BaseCameraScript::isAngelVFixed);
    d.Field("limitReticle", &BaseCameraScript::limitReticle);
    d.Field("allowReticleMove", &BaseCameraScript::allowReticleMove);
    d.Field("reticleLogoRange", &BaseCameraScript::reticleLogoRange);
    d.Field("reticleMoveSpeed", &BaseCameraScript::reticleMoveSpeed);
    d.Field("mutipleSizeReticle", &BaseCameraScript::mutipleSizeReticle);
    d.Field("loseAudio", &BaseCameraScript::loseAudio);
    d.Method("DoShakeCamera", &BaseCameraScript::DoShakeCamera);
    d.Method("DoFireShakeCamera", &BaseCameraScript::DoFireShakeCamera);
    d.Method("SetMusic", &BaseCameraScript::SetMusic);
}

BaseCameraScript::~BaseCameraScript() = default;

// The child is searched for on each call and not cached, so callers have to check for null each
// time.
engine::GameObject* BaseCameraScript::MainCameraObject() const {
    if (!gameObject()) return nullptr;
    engine::Transform* t = transform()->Find("Main Camera");
    return t ? t->gameObject() : nullptr;
}

void BaseCameraScript::Init() {
    gameScene = GameApp::GetInstance().GetGameScene();
    player = gameScene ? gameScene->GetPlayer() : nullptr;
    cameraDistanceFromPlayer = cameraDistanceFromPlayerWhenIdle;
    engine::Transform* pt = player ? player->GetTransform() : nullptr;
    if (pt) {
        angelH = pt->eulerAngles().y;
        // The offset is in the character's own space: {0, 2, -4} puts the rig 2 up and 4 behind,
        // whichever way an unscaled character faces.
        transform()->SetPosition(pt->TransformPoint(cameraDistanceFromPlayer));
    }
    // The pitch is negated: angelV 10 with a player yaw of 90 gives Euler(-10, 90, 0). Without a
    // player, angelH keeps the value it had.
    transform()->SetRotation(engine::Quat::Euler(-angelV, angelH, 0.f));

    // The mouse is taken by the frame steps while play runs (InputController::UpdateMouseHold);
    // a free pointer is shown.
    engine::Input::SetCursorVisible(true);

    // The halves are integer divisions, so a width of 1281 gives 640, a whole pixel.
    reticlePosition = {static_cast<float>(engine::Screen::width() / 2),
                       static_cast<float>(engine::Screen::height() / 2)};

    GameState& state = GameApp::GetInstance().GetGameState();
    // The value from the game state replaces the one set on the component.
    cameraSwingSpeed = state.cameraSwingSpeed;

    engine::GameObject* mainCam = MainCameraObject();
    if (mainCam) {
        if (auto* cam = mainCam->GetComponent<engine::Camera>()) {
            // The fill covers every layer, so the longer sky distance must be set after it.
            cam->layerCullDistances.fill(100.f);
            cam->layerCullDistances[PhysicsLayer::SKY] = 1000.f;
        }
        if (engine::Transform* blood = mainCam->transform()->Find("Screen_Blood"))
            bs = blood->gameObject()->GetComponent<ScreenBloodScript>();
    } else {
        engine::Debug::LogError(
            engine::Str("camera rig '", gameObject()->name(), "' has no child 'Main Camera'"));
    }
    started = true;

    RefreshGunShakeAction();

    engine::AudioListener::SetVolume(state.MusicOn ? 1.f : 0.f);
    SoundManager* sound = SoundManager::Instance();
    // Without a SoundManager the level music counts as on.
    SetMusic(sound ? sound->MusicOn() : true);
}

void BaseCameraScript::CreateScreenBlood(float damage) {
    if (bs)
        bs->NewBlood(damage);
    else
        engine::Debug::Log("bs null");
}
void BaseCameraScript::ZoomIn(float dt) {
    (void)dt;
}
void BaseCameraScript::ZoomOut(float dt) {
    (void)dt;
}

// Without a player, weapon or "Main Camera" the previous recoil tween stays. Past those checks it
// is destroyed at once, before the new one is added, so the two never share the camera. A gun
// without a tween then leaves no recoil at all, and DoFireShakeCamera does nothing.
void BaseCameraScript::RefreshGunShakeAction() {
    if (!player || !player->GetWeapon()) return;
    engine::GameObject* mainCam = MainCameraObject();
    if (!mainCam) return;
    if (fireShakeAni) engine::DestroyImmediate(fireShakeAni.get());
    fireShakeAni = nullptr;

    engine::GameObject* gun = player->GetWeapon()->GunObject();
    const engine::TweenAnimation* source = nullptr;
    if (gun) {
        for (auto* t : gun->GetComponentsInChildren<engine::TweenAnimation>(true)) {
            // The first tween found is the fallback; one with the id "fire" wins and ends the
            // search. The warning below is therefore reached only when there is no gun or its
            // model has no tween.
            if (!source) source = t;
            if (t->id == "fire") {
                source = t;
                break;
            }
        }
    }
    if (!source) {
        engine::Debug::LogWarning(engine::Str("gun '", player->GetWeapon()->Name,
                                              "' has no \"fire\" tween on its model: no recoil"));
        return;
    }
    auto* recoil = mainCam->AddComponent<engine::TweenAnimation>();
    // Waking built a default tween; drop it before it starts, then build the gun's own.
    recoil->Kill();
    recoil->CopySettingsFrom(*source);
    // Set after the copy, so the gun's own values cannot override them, and before CreateTween,
    // which builds from them. The tween must wait for a shot and survive its end to be restarted
    // by the next one. The target is the camera object, not the gun.
    recoil->autoPlay = false;
    recoil->autoKill = false;
    recoil->isIndependentUpdate = true;
    recoil->isValid = true;
    recoil->target = mainCam;
    recoil->CreateTween();
    fireShakeAni = recoil;
}

void BaseCameraScript::UpdateMouseHold() {
    if (InputController* input = player ? player->InputController() : nullptr) input->UpdateMouseHold();
}

void BaseCameraScript::OnDestroy() {
    // The level goes away under a battle that held the mouse.
    if (InputController* input = player ? player->InputController() : nullptr) input->LetGoOfMouse();
}

void BaseCameraScript::ForgetBattle() {
    // The input controller is reached through the player, so the mouse has to be released before
    // the pointer is cleared.
    if (InputController* input = player ? player->InputController() : nullptr) input->LetGoOfMouse();
    player = nullptr;
    gameScene = nullptr;
    started = false;
}

void BaseCameraScript::DoFireShakeCamera() {
    if (fireShakeAni) fireShakeAni->RestartById("fire");
}

void BaseCameraScript::DoShakeCamera() {
    if (shakeAni) shakeAni->RestartById("shake");
}

void BaseCameraScript::SetMusic(bool isOn) {
    engine::GameObject* mainCam = MainCameraObject();
    if (!mainCam) return;
    // Only the volume changes; the source is not stopped here.
    if (auto* source = mainCam->GetComponent<engine::AudioSource>()) source->volume = isOn ? 1.f : 0.f;
}

void BaseCameraScript::UpdateSeeThroughWalls() {
    engine::Transform* pt = player ? player->GetTransform() : nullptr;
    if (!pt) return;
    const glm::vec3 from = pt->position();
    const glm::vec3 to = pt->TransformPoint(cameraDistanceFromPlayerWhenIdle);
    // The ray reaches as far as the idle offset is long, about 4.47 for {0, 2, -4}, and does not
    // follow the current camera distance.
    const float length = glm::length(cameraDistanceFromPlayerWhenIdle);
    engine::RaycastHit hit;
    // See-through walls stay in the mask. Otherwise a wall just changed would no longer be hit,
    // the line would count as clear, and the wall would switch back and forth between calls.
    constexpr int mask = LayerMask(PhysicsLayer::WALL, PhysicsLayer::TRANSPARENT_WALL);
    if (length > 0.f && engine::Physics::Raycast(from, to - from, hit, length, mask) && hit.collider) {
        engine::GameObject* obj = hit.collider->gameObject();
        // A collider may sit on a child without a renderer; only its direct parent is tried
        // instead.
        if (!obj->GetComponent<engine::Renderer>() && obj->transform()->parent())
            obj = obj->transform()->parent()->gameObject();
        if (!obj->GetComponent<engine::Renderer>()) return;
        int freeSlot = -1;
        for (size_t i = 0; i < lastTransparentObjList.size(); ++i) {
            // All slots are searched before a free one is used. Remembering the same wall twice
            // would store TRANSPARENT_WALL as its own layer, and the original would be lost.
            if (lastTransparentObjList[i].get() == obj) return;  // already see-through
            if (!lastTransparentObjList[i] && freeSlot < 0) freeSlot = static_cast<int>(i);
        }
        // A wall that cannot be remembered stays as it is: it could never get its layer back.
        if (freeSlot < 0) return;
        lastTransparentObjList[static_cast<size_t>(freeSlot)] = obj;
        // The layer is saved before SetLayer overwrites it.
        lastTransparentObjLayer[static_cast<size_t>(freeSlot)] = obj->layer();
        obj->SetLayer(PhysicsLayer::TRANSPARENT_WALL);
        return;
    }
    // The line of sight is clear: every remembered wall becomes solid again on its own layer.
    for (size_t i = 0; i < lastTransparentObjList.size(); ++i) {
        // A wall whose layer was changed elsewhere in the meantime keeps that layer. Its slot is
        // freed either way.
        if (engine::GameObject* obj = lastTransparentObjList[i].get())
            if (obj->layer() == PhysicsLayer::TRANSPARENT_WALL) obj->SetLayer(lastTransparentObjLayer[i]);
        lastTransparentObjList[i] = nullptr;
    }
}

}  // namespace Rotmarch
