#pragma once
#include "battle/OlderWeapon.h"
#include "core/ObjectPool.h"

namespace Rotmarch {

// An older kind: every instance shares one magazine count. A fast gun whose shots draw five
// tracers and use a round only when they hit something.
class MachineGun : public OlderWeapon {
public:
    int BulletCount() const override { return s_bulletCount; }
    void SetBulletCount(int value) override { s_bulletCount = value; }
    WeaponType GetWeaponType() const override { return WeaponType::MachineGun; }
    void LoadConfig(const GameConfig& config, GameMode mode) override;

    void Init() override;
    void Fire(float deltaTime) override;
    void FireUpdate(float deltaTime) override;
    void StopFire() override;
    void DoLogic() override;

    ObjectPool bulletsObjectPool;
    ObjectPool firelineObjectPool;
    ObjectPool sparksObjectPool;

private:
    static inline int s_bulletCount = 0;
};

}  // namespace Rotmarch
