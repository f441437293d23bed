#pragma once
#include "battle/OlderWeapon.h"

namespace Rotmarch {

// An older kind: every instance shares one magazine count. Each shot launches a rocket that blasts
// on contact.
class RocketLauncher : public OlderWeapon {
public:
    int BulletCount() const override { return s_bulletCount; }
    void SetBulletCount(int value) override { s_bulletCount = value; }
    WeaponType GetWeaponType() const override { return WeaponType::RocketLauncher; }
    void LoadConfig(const GameConfig& config, GameMode mode) override;

    void Init() override;
    void Fire(float deltaTime) override;
    void StopFire() override {}

    float rocketFlySpeed = 0.f;

private:
    static inline int s_bulletCount = 0;
};

}  // namespace Rotmarch
