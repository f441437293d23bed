/*
 * Places the third-person camera behind the player and draws the crosshair and hit mark.
 * LateUpdate turns the controller's view rotation into the angles angelH and angelV, eases the
 * camera towards them, turns the player to the camera's yaw and then positions the camera from the
 * player. OnGUI reads the player's weapon and aim state to choose the textures, and advances the
 * crosshair spread and hit mark animations as it draws. Both share reticlePosition, which
 * LateUpdate can move and DrawCentred uses as its origin.
 */
#include "battle/TPSSimpleCameraScript.h"

#include <algorithm>
#include <cmath>

#include "battle/AimState.h"
#include "battle/GameScene.h"
#include "battle/InputController.h"
#include "battle/Player.h"
#include "battle/ScreenBloodScript.h"
#include "battle/Weapon.h"
#include "core/GameApp.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Debug.h"
#include "engine/core/FieldTraits.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/GUI.h"
#include "engine/render/Texture.h"
#include "engine/render/Window.h"

namespace Rotmarch {

ENGINE_REGISTER_COMPONENT(TPSSimpleCameraScript)

void TPSSimpleCameraScript::Describe(engine::Describer& d) {
    // The base class describes its own fields first. The strings below name the fields to the
    // describer, separately from the members they are bound to.
    BaseCameraScript::Describe(d);
    using T = TPSSimpleCameraScript;
    d.Field("reticle", &T::reticle);
    d.Field("leftTopReticle", &T::leftTopReticle);
    d.Field("rightTopReticle", &T::rightTopReticle);
    d.Field("leftBottomReticle", &T::leftBottomReticle);
    d.Field("rightBottomReticle", &T::rightBottomReticle);
    d.Field("reticleX", &T::reticleX);
    d.Field("reticleY", &T::reticleY);
    d.Field("reticleX_red", &T::reticleX_red);
    d.Field("reticleY_red", &T::reticleY_red);
    d.Field("shootReticle", &T::shootReticle);
    d.Field("shootPoint", &T::shootPoint);
    d.Field("shootPoint_red", &T::shootPoint_red);
    d.Field("shotGunReticle", &T::shotGunReticle);
    d.Field("shotGunReticle_red", &T::shotGunReticle_red);
    d.Field("aimOutRange", &T::aimOutRange);
    d.Field("test", &T::test);
    d.Field("shootReticleOffset", &T::shootReticleOffset);
    d.Field("shootReticleFinalPos", &T::shootReticleFinalPos);
    d.Field("diffuseSpeed", &T::diffuseSpeed);
    d.Field("reticle_Shoot_Scale", &T::reticle_Shoot_Scale);
    d.Field("reticle_Move_Scale", &T::reticle_Move_Scale);
    d.Field("reticle_Offset", &T::reticle_Offset);
    d.Field("shotgun_reticle_Scale", &T::shotgun_reticle_Scale);
    d.Field("shotgun_Move_Scale", &T::shotgun_Move_Scale);
    d.Field("shotgun_reticle_Offset", &T::shotgun_reticle_Offset);
    d.Field("diffuse_shoot", &T::diffuse_shoot);
    d.Field("shrink_shoot", &T::shrink_shoot);
    d.Field("move_shrink", &T::move_shrink);
}

void TPSSimpleCameraScript::Awake() {
    cameraTransform = transform();
    cameraType = CameraType::TPSCamera;
    // The hit mark starts at its end position, so OnGUI draws nothing until a first hit resets it.
    shootReticleTemp = shootReticleFinalPos;
}

void TPSSimpleCameraScript::Start() {
    engine::Debug::Log("shader3");
    // The level music plays from the camera child.
    if (engine::GameObject* mainCam = MainCameraObject())
        if (auto* music = mainCam->GetComponent<engine::AudioSource>()) music->Play();
}

void TPSSimpleCameraScript::LateUpdate() {
    if (!started) return;
    UpdateMouseHold();
    deltaTime = engine::Time::deltaTime();
    InputController* input = player ? player->InputController() : nullptr;
    // Without a player or controller the rotation is zero, and the angles get no turn from input.
    const glm::vec2 rot = input ? input->CameraRotation() : glm::vec2(0.f);
    const float rx = rot.x, ry = rot.y;
    const float width = static_cast<float>(engine::Screen::width());

    // There are two modes: the crosshair stays put and input turns the camera, or the crosshair
    // moves and the camera turns only when it is far enough from the centre.
    if (!allowReticleMove) {
        // A paused game must not turn the view. The step is not scaled by the frame time, so the
        // pause has to be tested explicitly.
        if (engine::Time::timeScale() != 0.f) {
            angelH += rx * 0.03f * cameraSwingSpeed;
            angelV += ry * 0.03f * cameraSwingSpeed;
        }
        if (isAngelVFixed) angelV = fixedAngelV;
        angelV = std::clamp(angelV, minAngelV, maxAngelV);
    } else {
        const float cx = reticlePosition.x - width / 2.f;
        // The crosshair moves while it is inside the central band or is heading back to the
        // centre. With a width of 1000 and a range of 0.1 the band is 100 pixels each way: at 120
        // to the right, more right input turns the camera, while left input brings the crosshair
        // back.
        if (rx * cx < 0.f || std::abs(cx) < reticleLogoRange * width) {
            reticlePosition.x += rx * reticleMoveSpeed;
            const float y = reticlePosition.y;
            // With the limit on, upward input is ignored at y 40 or less and downward input beyond
            // 310. Input in the opposite direction still works, so the crosshair cannot get stuck.
            if (!(limitReticle && ((ry > 0.f && y <= 40.f) || (ry < 0.f && y > 310.f))))
                reticlePosition.y -= ry * reticleMoveSpeed;
        } else {
            angelH += rx * deltaTime * cameraSwingSpeed;
            reticlePosition.y -= ry * reticleMoveSpeed;
            angelV = fixedAngelV;
        }
    }

    const bool playing = gameScene && gameScene->PlayingState() == PlayingState::GamePlaying;
    if (playing) {
        // Pitch is negated because a positive angelV looks up. drx and dry are added to the target
        // only, leaving the stored angles unchanged.
        const glm::quat target = engine::Quat::Euler(-(angelV + drx), angelH + dry, 0.f);
        // test is the smoothing rate: at 20, a frame of 0.016 s covers 32% of the remaining turn.
        transform()->SetRotation(engine::Quat::Slerp(transform()->rotation(), target, deltaTime * test));
    }
    if (player) player->SetBoneRotation(angelV);

    engine::Transform* pt = player ? player->GetTransform() : nullptr;
    if (playing && pt) {
        // Uses the camera's eased yaw, not angelH, so the character and the view turn together. It
        // must come before TransformPoint below, which places the camera relative to this
        // rotation.
        pt->SetRotation(engine::Quat::Euler(0.f, transform()->eulerAngles().y, 0.f));
        UpdateSeeThroughWalls();
        const glm::vec3 idle = cameraDistanceFromPlayerWhenIdle;
        const float a = std::abs(glm::radians(angelV));
        const float z = std::abs(idle.z);
        // Moves the camera along an arc around the player. With an idle height of 2 and a distance
        // of 4, looking up 30 degrees gives a height of 0 and a distance of about 3.46; looking
        // down 30 degrees gives a height of 4.
        const glm::vec3 offset{idle.x, angelV > 0.f ? idle.y - z * std::sin(a) : idle.y + z * std::sin(a),
                               -z * std::cos(a)};
        moveTo = pt->TransformPoint(offset);
        // The factor reaches 1 at a frame time of 0.01 s, so the camera follows with little or no
        // lag.
        transform()->SetPosition(engine::Vec3::Lerp(transform()->position(), moveTo, deltaTime * 100.f));
    }
    // Last, once camera and character stand where this frame draws them.
    if (player) player->AimGunAtCrosshair();
}

// The offset is in pixels from the crosshair position. Passing sizeOf draws one texture at
// another's size, so that swapping to a red variant does not change the size on screen; null uses
// the texture's own.
void TPSSimpleCameraScript::DrawCentred(const TexturePtr& tex, glm::vec2 offset,
                                        const engine::Texture* sizeOf) {
    if (!tex) return;
    const engine::Texture* size = sizeOf ? sizeOf : tex.get();
    const float w = static_cast<float>(size->width()), h = static_cast<float>(size->height());
    // Whole pixels: a texture this small blurs when drawn across pixel boundaries.
    engine::GUI::DrawTexture({std::round(reticlePosition.x + offset.x - w / 2.f),
                              std::round(reticlePosition.y + offset.y - h / 2.f), w, h},
                             tex);
}

// Eases reticleScale towards a target chosen from the weapon and the player's state. The player
// and weapon must both exist, which OnGUI checks before calling.
void TPSSimpleCameraScript::StepReticleSpread(bool shotgun) {
    const float s = shotgun ? shotgun_reticle_Scale : reticle_Shoot_Scale;
    const float o = shotgun ? shotgun_reticle_Offset : reticle_Offset;
    const float m = shotgun ? shotgun_Move_Scale : reticle_Move_Scale;
    float target = o, rate = move_shrink;
    PlayerState* state = player->GetState();
    // An expanding weapon takes priority over the movement states, so firing on the run uses the
    // shooting spread.
    if (player->GetWeapon()->ExpandReticle()) {
        target = s;
        rate = diffuse_shoot;
    } else if (state != Player::RUN_STATE && state != Player::RUNSHOOT_STATE) {
        target = o;
        rate = state == Player::SHOOT_STATE ? shrink_shoot : move_shrink;
    } else {
        target = m;
        rate = reticleScale.x > reticle_Move_Scale ? shrink_shoot : move_shrink;
    }
    // With a rate of 20 and a frame of 0.016 s the step is 0.32, so a scale of 1 heading for 1.7
    // becomes 1.224.
    const float t = engine::Time::deltaTime() * rate;
    reticleScale = {engine::Mathf::Lerp(reticleScale.x, target, t),
                    engine::Mathf::Lerp(reticleScale.y, target, t)};
}

void TPSSimpleCameraScript::OnGUI() {
    if (engine::Time::time() == 0.f || engine::Time::timeScale() == 0.f || !player) return;
    if (!gameScene || gameScene->PlayingState() != PlayingState::GamePlaying) return;
    InputController* input = player->InputController();
    // The crosshair is hidden while shooting is disabled. These early returns also freeze the
    // spread and the hit mark, since both advance only here.
    if (input && !input->EnableShootingInput()) return;
    Weapon* weapon = player->GetWeapon();
    if (!weapon) return;

    const AimState aim = player->GetWeaponAimed();
    const bool red = aim == AimState::Aimed;
    // The normal point's size is used for both colours.
    DrawCentred(red ? shootPoint_red : shootPoint, {0.f, 0.f}, shootPoint.get());

    const bool shotgun = weapon->GetWeaponType() == WeaponType::ShotGun;
    StepReticleSpread(shotgun);
    if (shotgun) {
        const std::vector<TexturePtr>& pieces = red ? shotGunReticle_red : shotGunReticle;
        // Each piece sits 15 pixels out at a scale of 1, and 36 at 2.4.
        const float d = 15.f * reticleScale.x;
        const glm::vec2 offsets[4] = {{-d, 0.f}, {d, 0.f}, {0.f, -d}, {0.f, d}};
        // Bounded by the list as well, so a set with fewer than four pieces draws just those it
        // has.
        for (size_t i = 0; i < 4 && i < pieces.size(); ++i)
            DrawCentred(pieces[i], offsets[i], i < shotGunReticle.size() ? shotGunReticle[i].get() : nullptr);
    } else {
        const TexturePtr& armX = red ? reticleX_red : reticleX;
        const TexturePtr& armY = red ? reticleY_red : reticleY;
        // One texture serves both arms of an axis, pushed out to either side.
        DrawCentred(armX, {-15.f * reticleScale.x, 0.f}, reticleX.get());
        DrawCentred(armX, {15.f * reticleScale.x, 0.f}, reticleX.get());
        DrawCentred(armY, {0.f, -15.f * reticleScale.y}, reticleY.get());
        DrawCentred(armY, {0.f, 15.f * reticleScale.y}, reticleY.get());
    }
    if (aim == AimState::OutRange) DrawCentred(aimOutRange, {0.f, 0.f});

    // The hit mark springs out from the centre after each hit and fades while it spreads.
    if (player->HasShootedEnemy()) {
        // Clearing the flag makes each hit restart the mark once. Drawing begins on the next pass,
        // through the branch below.
        player->SetHasShootedEnemy(false);
        shootReticleTemp = shootReticleOffset;
    } else if (std::abs(shootReticleFinalPos - shootReticleTemp) >= 1.f) {
        // The easing only approaches its end, so the one-pixel test above is what finishes it.
        // From 4 to 16, it stops once past 15.
        shootReticleTemp = engine::Mathf::Lerp(shootReticleTemp, shootReticleFinalPos,
                                               engine::Time::deltaTime() * diffuseSpeed);
        const float span = shootReticleFinalPos - shootReticleOffset;
        // Opacity falls as the mark spreads: halfway, at 10, it is 1 - 6 / 12 = 0.5. Equal start
        // and end positions would divide by zero and give 0 instead.
        const float alpha = span != 0.f ? 1.f - (shootReticleTemp - shootReticleOffset) / span : 0.f;
        // The start offset is added again, so at 10 the corners are drawn 14 pixels out on each
        // axis.
        const float d = shootReticleTemp + shootReticleOffset;
        const engine::Color before = engine::GUI::color();
        engine::GUI::SetColor({before.r, before.g, before.b, alpha});
        // All four corners take the first one's size, which keeps the mark symmetrical.
        const engine::Texture* size = shootReticle.empty() ? nullptr : shootReticle[0].get();
        const glm::vec2 offsets[4] = {{-d, -d}, {d, -d}, {d, d}, {-d, d}};
        for (size_t i = 0; i < 4 && i < shootReticle.size(); ++i)
            DrawCentred(shootReticle[i], offsets[i], size);
        // The GUI colour is shared state: without this, whatever is drawn next would be faded too.
        engine::GUI::SetColor(before);
    }
}

}  // namespace Rotmarch
