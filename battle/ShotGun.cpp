/*
 * Resolves a shotgun blast by geometry: Fire checks the scene's enemies and boxes by position and
 * applies the hits at once. StartShot may refuse the shot, in which case nothing else happens.
 * Otherwise the bullet object is spawned first, then enemies and boxes are hit, and the shot time
 * and ammunition are settled last.
 */
#include "battle/ShotGun.h"

#include <cmath>

#include "battle/BaseCameraScript.h"
#include "battle/GameScene.h"
#include "core/GameConfig.h"
#include "core/ResourceConfigScript.h"
#include "enemies/Enemy.h"
#include "enemies/WoodBoxScript.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace Rotmarch {

namespace {
constexpr std::string_view kShotgunNames[] = {"CAKRA",  "FN SLP", "Kel-Tec KSG",
                                              "SPAS12", "UTS15",  "XMAS1300"};
}

void ShotGun::LoadConfig(const GameConfig& config, GameMode mode) {
    LoadLiveKindConfig(config, mode);
}

void ShotGun::CreateGun() {
    CreateGunFrom(kShotgunNames);
}

void ShotGun::Init() {
    Weapon::Init();
    hitForce = 20.f;
    FindMuzzle("SanDanQiang");
    fireArea = 15.f;
}

void ShotGun::Fire(float deltaTime) {
    (void)deltaTime;
    if (!StartShot()) return;

    engine::Transform* playerTrans = PlayerTransform();
    const engine::vec3 gunPos = rightGun ? rightGun->position() : engine::vec3(0.f);
    if (rConf && rConf->shotgunBullet)
        engine::Instantiate(rConf->shotgunBullet, gunPos,
                            playerTrans ? playerTrans->rotation() : engine::quat(1.f, 0.f, 0.f, 0.f));
    if (playerTrans) SetPlayerLastHit(playerTrans->position());

    // fireArea is the angle to each side of the view's forward axis. At 15 degrees the slope is
    // about 0.268, so an enemy 10 units ahead may stand up to 2.68 units to the side.
    const float slope = std::tan(glm::radians(fireArea));
    engine::Transform* view = CameraRigTransform();
    if (gameScene && view && playerTrans) {
        const engine::vec3 playerPos = playerTrans->position();
        const float rangeSq = range * range;
        for (auto& [name, enemy] : gameScene->GetEnemies()) {
            if (!enemy || enemy->GetState() == Enemy::DEAD_STATE) continue;
            const engine::vec3 pos = enemy->GetPosition();
            const engine::vec3 p = view->InverseTransformPoint(pos);
            // Testing z first rules out enemies behind the view and a division by zero. Height is
            // not looked at, so the area is an upright wedge.
            if (!(p.z > 0.f) || !(std::fabs(p.x / p.z) < slope)) continue;
            DamageProperty dp;
            dp.damage = EnemyShotDamage();
            // The angle is judged from the camera rig, but the range is measured from the player.
            const engine::vec3 off = pos - playerPos;
            if (glm::dot(off, off) < rangeSq) enemy->OnHit(dp, WeaponType::ShotGun);
        }
        for (const engine::Ref<engine::GameObject>& boxObj : gameScene->GetWoodBoxes()) {
            engine::GameObject* obj = boxObj.get();
            if (!obj) continue;
            const engine::vec3 pos = obj->transform()->position();
            if (!(playerTrans->InverseTransformPoint(pos).z > 0.f)) continue;
            const engine::vec3 off = pos - playerPos;
            // 4 * rangeSq is the square of twice the range: with a range of 10, a box must be less
            // than 20 units away (squared, 400).
            if (!(glm::dot(off, off) < 4.f * rangeSq)) continue;
            if (auto* box = obj->GetComponent<WoodBoxScript>()) box->OnHit(BoxShotDamage());
        }
    }

    lastShootTime = engine::Time::time();
    // With infinite bullets both the count and the player's shoot callback are left out.
    if (!InfiniteBullets()) {
        TakeOneBullet();
        PlayerShootCallBack();
    }
}

void ShotGun::StopFire() {
    StopGunFireParticle();
}

}  // namespace Rotmarch
