#pragma once
// Rifles, machine guns and sub-machine guns: each shot hits the nearest thing on the camera ray.
#include "battle/Weapon.h"
#include "core/ObjectPool.h"

namespace Rotmarch {

class AssaultRifle : public Weapon {
public:
    int BulletCount() const override { return sbulletCount; }
    void SetBulletCount(int value) override { sbulletCount = value; }
    WeaponType GetWeaponType() const override { return WeaponType::AssaultRifle; }
    void LoadConfig(const GameConfig& config, GameMode mode) override;

    void Init() override;
    void CreateGun() override;
    void DoLogic() override;
    void Fire(float deltaTime) override;
    void StopFire() override;
    void changeReticle() override {}

    // Shells, tracers and sparks of this gun's shots.
    ObjectPool bulletsObjectPool;
    ObjectPool firelineObjectPool;
    ObjectPool sparksObjectPool;

protected:
    int sbulletCount = 0;
};

}  // namespace Rotmarch
