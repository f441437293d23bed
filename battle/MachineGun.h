#pragma once
#include "battle/Weapon.h"

namespace Rotmarch {

// An older kind: every instance shares one magazine count.
class MachineGun : public Weapon {
public:
    int BulletCount() const override { return s_bulletCount; }
    void SetBulletCount(int value) override { s_bulletCount = value; }
    WeaponType GetWeaponType() const override { return WeaponType::MachineGun; }
    void LoadConfig(const GameConfig& config, GameMode mode) override;

private:
    static inline int s_bulletCount = 0;
};

}  // namespace Rotmarch
