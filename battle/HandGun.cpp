/*
 * Gives pistols their own settings for the ray shot that Weapon carries out. Init sets up three
 * effect pools, Fire lends them to RayShot, and DoLogic passes them to AutoDestructPools, so Init
 * has to come first.
 */
#include "battle/HandGun.h"

#include "core/GameConfig.h"
#include "engine/core/GameObject.h"
#include "engine/render/Renderer.h"

namespace Rotmarch {

namespace {
constexpr std::string_view kPistolNames[] = {"DBF", "Desert Eagle", "M9", "M629", "M1911", "P99"};
}

void HandGun::LoadConfig(const GameConfig& config, GameMode mode) {
    LoadLiveKindConfig(config, mode);
}

void HandGun::CreateGun() {
    CreateGunFrom(kPistolNames);
}

void HandGun::Init() {
    Weapon::Init();
    hitForce = 0.f;
    lastPlayAudioTime = 0.f;
    FindMuzzle("ShouQiang_kaihuo");
    InitRayShotPools("HandGun_", bulletsObjectPool, firelineObjectPool, sparksObjectPool);
}

void HandGun::DoLogic() {
    Weapon::DoLogic();
    AutoDestructPools(bulletsObjectPool, firelineObjectPool, sparksObjectPool);
}

void HandGun::Fire(float deltaTime) {
    (void)deltaTime;
    if (!StartShot()) return;
    RayShotOptions options;
    options.fromCamera = true;
    options.nearGunOnly = true;
    options.enemyByNameOnly = true;
    // Passed by address, so the throttle's time stays with this gun while the options last one
    // shot.
    options.throttledSound = &lastPlayAudioTime;
    RayShot(options, bulletsObjectPool, firelineObjectPool, sparksObjectPool);
    // With infinite bullets neither the count nor the shoot callback is touched.
    if (!InfiniteBullets()) {
        TakeOneBullet();
        PlayerShootCallBack();
    }
}

void HandGun::StopFire() {
    StopGunFireParticle();
}

void HandGun::FireUpdate(float deltaTime) {
    (void)deltaTime;
    if (!shotgunFireTimer.Ready()) return;
    if (gunfire)
        if (auto* r = gunfire->GetComponent<engine::Renderer>()) r->SetEnabled(false);
    // Runs even when there was no renderer to switch off.
    shotgunFireTimer.Do();
}

}  // namespace Rotmarch
