#pragma once
#include "battle/Weapon.h"

namespace Rotmarch {

// An older kind: every instance shares one magazine count.
class Sniper : public Weapon {
public:
    int BulletCount() const override { return s_bulletCount; }
    void SetBulletCount(int value) override { s_bulletCount = value; }
    WeaponType GetWeaponType() const override { return WeaponType::Sniper; }
    void LoadConfig(const GameConfig& config, GameMode mode) override;

    // The lock-on area and the most targets locked at once.
    float trimWidth = 25.f;
    float trimHeight = 25.f;
    int MaxLocks() const { return maxLocks; }
    float flySpeed = 0.f;

protected:
    int maxLocks = 5;

private:
    static inline int s_bulletCount = 0;
};

}  // namespace Rotmarch
