/*
 * Fires one ray shot per Fire call and shows it with shells, tracers and sparks from three pools.
 * Init sets the pools up, Fire hands them to RayShot, and DoLogic passes the same three to
 * AutoDestructPools.
 */
#include "battle/AssaultRifle.h"

#include "core/GameConfig.h"

namespace Rotmarch {

namespace {
constexpr std::string_view kRifleNames[] = {"AK47", "AUG", "FAMAS", "G36", "GHOST", "HK416",
                                            "M4",   "M60", "M249",  "MP5", "UMP45"};
}

void AssaultRifle::LoadConfig(const GameConfig& config, GameMode mode) {
    LoadLiveKindConfig(config, mode);
}

void AssaultRifle::CreateGun() {
    CreateGunFrom(kRifleNames);
}

void AssaultRifle::Init() {
    Weapon::Init();
    hitForce = 20.f;
    FindMuzzle("gun_fire_new");
    InitRayShotPools("", bulletsObjectPool, firelineObjectPool, sparksObjectPool);
}

void AssaultRifle::DoLogic() {
    Weapon::DoLogic();
    AutoDestructPools(bulletsObjectPool, firelineObjectPool, sparksObjectPool);
}

void AssaultRifle::Fire(float deltaTime) {
    (void)deltaTime;
    // The count must be above zero even when InfiniteBullets() holds; that setting only skips the
    // deduction at the end.
    if (BulletCount() <= 0 || !gun) return;
    PlayerPointLight();
    CameraFireShake();
    PlayGunFireParticle();
    RayShotOptions options;
    options.fromCamera = !TopDownCamera();
    RayShot(options, bulletsObjectPool, firelineObjectPool, sparksObjectPool);
    // The bullet is taken after the shot, so a count of 1 still fires.
    if (!InfiniteBullets()) {
        TakeOneBullet();
        PlayerCheckBullet();
    }
}

void AssaultRifle::StopFire() {
    StopGunFireParticle();
}

}  // namespace Rotmarch
