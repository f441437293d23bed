#pragma once
#include "battle/Weapon.h"

namespace Rotmarch {

// An older kind: every instance shares one magazine count.
class RocketLauncher : public Weapon {
public:
    int BulletCount() const override { return s_bulletCount; }
    void SetBulletCount(int value) override { s_bulletCount = value; }
    WeaponType GetWeaponType() const override { return WeaponType::RocketLauncher; }
    void LoadConfig(const GameConfig& config, GameMode mode) override;

    float rocketFlySpeed = 0.f;

private:
    static inline int s_bulletCount = 0;
};

}  // namespace Rotmarch
