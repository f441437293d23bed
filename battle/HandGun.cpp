#include "battle/HandGun.h"

#include "core/GameConfig.h"
#include "core/ResourceConfigScript.h"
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
    const ResourceConfigScript* r = rConf;
    bulletsObjectPool.Init("HandGun_Bullets", r ? r->bullets : engine::Template{}, 6, 1.f);
    firelineObjectPool.Init("HandGun_Firelines", r ? r->fireline : engine::Template{}, 4, 0.5f);
    sparksObjectPool.Init("HandGun_Sparks", r ? r->hitparticles : engine::Template{}, 3, 0.22f);
}

void HandGun::DoLogic() {
    Weapon::DoLogic();
    bulletsObjectPool.AutoDestruct();
    firelineObjectPool.AutoDestruct();
    sparksObjectPool.AutoDestruct();
}

void HandGun::Fire(float deltaTime) {
    (void)deltaTime;
    if (BulletCount() <= 0 || !gun) return;
    PlayerPointLight();
    PlayShootAudio();
    CameraFireShake();
    PlayGunFireParticle();
    RayShotOptions options;
    options.fromCamera = true;
    options.nearGunOnly = true;
    options.enemyByNameOnly = true;
    options.throttledSound = &lastPlayAudioTime;
    RayShot(options, bulletsObjectPool, firelineObjectPool, sparksObjectPool);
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
    shotgunFireTimer.Do();
}

}  // namespace Rotmarch
