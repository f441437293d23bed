#pragma once
// Shotguns: each shot hits every live enemy inside a 15-degree cone within range, and every wooden
// box in front of the player within twice the range.
#include "battle/Weapon.h"
#include "core/Timer.h"

namespace Rotmarch {

class ShotGun : public Weapon {
public:
    ShotGun() { fireArea = 15.f; }

    int BulletCount() const override { return sbulletCount; }
    void SetBulletCount(int value) override { sbulletCount = value; }
    WeaponType GetWeaponType() const override { return WeaponType::ShotGun; }
    void LoadConfig(const GameConfig& config, GameMode mode) override;

    void Init() override;
    void CreateGun() override;
    void Fire(float deltaTime) override;
    void StopFire() override;
    void changeReticle() override {}
    void PlayPumpAnimation() {}

    Timer shotgunFireTimer;

protected:
    int sbulletCount = 0;
};

}  // namespace Rotmarch
