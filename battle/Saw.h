#pragma once
#include "battle/OlderWeapon.h"
#include "core/ObjectPool.h"

namespace Rotmarch {

// An older kind: every instance shares one magazine count, which it never uses. Its blades cut the
// wooden boxes they touch; enemies are not hurt.
class Saw : public OlderWeapon {
public:
    int BulletCount() const override { return engine::Mathf::ToIntSaturated(s_bulletCount); }
    void SetBulletCount(int value) override { s_bulletCount = static_cast<float>(value); }
    WeaponType GetWeaponType() const override { return WeaponType::Saw; }
    void LoadConfig(const GameConfig& config, GameMode mode) override;

    void Init() override;
    void Fire(float deltaTime) override;
    void StopFire() override;
    void DoLogic() override;
    bool HaveBullets() override { return true; }
    void GunOn() override;
    void GunOff() override;

    engine::Ref<engine::GameObject> fireTrail;
    ObjectPool bulletsObjectPool;
    ObjectPool firelineObjectPool;
    ObjectPool sparksObjectPool;

private:
    void SetBladesVisible(bool on) const;
    static inline float s_bulletCount = 0;
};

}  // namespace Rotmarch
