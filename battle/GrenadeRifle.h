#pragma once
#include "battle/OlderWeapon.h"

namespace Rotmarch {

// An older kind the factory never makes: lobs a falling grenade that blasts on contact. It counts
// its rounds in the base bulletCount; BulletCount stays the base's 0.
class GrenadeRifle : public OlderWeapon {
public:
    WeaponType GetWeaponType() const override { return WeaponType::GrenadeRifle; }

    void LoadConfig(const GameConfig& config, GameMode mode) override;
    void Init() override;
    void Fire(float deltaTime) override;
    int Rounds() const { return bulletCount; }
};

}  // namespace Rotmarch
