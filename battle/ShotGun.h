#pragma once
#include "battle/Weapon.h"

namespace Rotmarch {

class ShotGun : public Weapon {
public:
    int BulletCount() const override { return sbulletCount; }
    void SetBulletCount(int value) override { sbulletCount = value; }
    WeaponType GetWeaponType() const override { return WeaponType::ShotGun; }
    void LoadConfig(const GameConfig& config, GameMode mode) override;

protected:
    int sbulletCount = 0;
};

}  // namespace Rotmarch
