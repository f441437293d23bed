#pragma once
// Pistols: the rifle's ray shot from the camera, counting only hits near the gun's own line, with
// the shot sound played at the trigger and throttled on hits.
#include "battle/Weapon.h"
#include "core/ObjectPool.h"
#include "core/Timer.h"

namespace Rotmarch {

class HandGun : public Weapon {
public:
    int BulletCount() const override { return sbulletCount; }
    void SetBulletCount(int value) override { sbulletCount = value; }
    WeaponType GetWeaponType() const override { return WeaponType::HandGun; }
    void LoadConfig(const GameConfig& config, GameMode mode) override;

    void Init() override;
    void CreateGun() override;
    void DoLogic() override;
    void Fire(float deltaTime) override;
    void StopFire() override;
    void changeReticle() override {}
    // Switches the muzzle renderer off once the interval timer is ready.
    void FireUpdate(float deltaTime) override;

    Timer shotgunFireTimer;
    ObjectPool bulletsObjectPool;
    ObjectPool firelineObjectPool;
    ObjectPool sparksObjectPool;
    float LastPlayAudioTime() const { return lastPlayAudioTime; }

protected:
    int sbulletCount = 0;
    float lastPlayAudioTime = 0.f;
};

}  // namespace Rotmarch
