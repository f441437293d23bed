#pragma once
#include "battle/Weapon.h"

namespace Rotmarch {

// An older kind: every instance shares one magazine count.
class LaserGun : public Weapon {
public:
    int BulletCount() const override { return engine::Mathf::ToIntSaturated(s_bulletCount); }
    void SetBulletCount(int value) override { s_bulletCount = static_cast<float>(value); }
    WeaponType GetWeaponType() const override { return WeaponType::LaserGun; }
    void LoadConfig(const GameConfig& config, GameMode mode) override;

    float flySpeed = 0.f;

private:
    static inline float s_bulletCount = 0;
};

}  // namespace Rotmarch
