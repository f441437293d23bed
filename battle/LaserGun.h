#pragma once
#include "battle/OlderWeapon.h"

namespace Rotmarch {

// An older kind: every instance shares one magazine count. While fired it holds a beam from the
// muzzle to the aim point that drains the magazine and burns what it touches.
class LaserGun : public OlderWeapon {
public:
    int BulletCount() const override { return engine::Mathf::ToIntSaturated(s_bulletCount); }
    void SetBulletCount(int value) override { s_bulletCount = static_cast<float>(value); }
    WeaponType GetWeaponType() const override { return WeaponType::LaserGun; }
    void LoadConfig(const GameConfig& config, GameMode mode) override;

    void Init() override;
    void Fire(float deltaTime) override;
    void FireUpdate(float deltaTime) override;
    void StopFire() override;
    void DoLogic() override;
    void PlayShootAudio() const;
    void SetShootTimeNow();

    // The live beam, or null (also once the beam's own life has ended and it removed itself).
    engine::GameObject* LaserObject() const { return laserObj.get(); }
    float MagazineExact() const { return s_bulletCount; }

    float flySpeed = 0.f;
    engine::vec3 laserStartScale{1.f};
    float lastLaserHitInitiatTime = 0.f;

private:
    engine::Ref<engine::GameObject> laserObj;
    static inline float s_bulletCount = 0;
};

}  // namespace Rotmarch
