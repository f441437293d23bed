/*
 * Numbers the kinds of pick-up and registers a text name for each one.
 */
#pragma once
// What a pick-up gives the player.
#include "engine/core/TypeRegistry.h"

namespace Rotmarch {

enum class ItemType : int {
    Hp = 0,
    Power = 1,
    Gold = 2,
    AssaultGun = 3,
    ShotGun = 4,
    RocketLauncer = 5,
    LaserGun = 6,
    Sniper = 7,
    MachineGun = 8,
    Saw = 9,
    Random = 10,
    RandomBullets = 11,
};
// A new kind needs an entry here as well as in the enum. The names repeat the enumerators'
// spelling exactly, "RocketLauncer" included.
ENGINE_ENUM(ItemType, {"Hp", ItemType::Hp}, {"Power", ItemType::Power}, {"Gold", ItemType::Gold},
            {"AssaultGun", ItemType::AssaultGun}, {"ShotGun", ItemType::ShotGun},
            {"RocketLauncer", ItemType::RocketLauncer}, {"LaserGun", ItemType::LaserGun},
            {"Sniper", ItemType::Sniper}, {"MachineGun", ItemType::MachineGun}, {"Saw", ItemType::Saw},
            {"Random", ItemType::Random}, {"RandomBullets", ItemType::RandomBullets})

}  // namespace Rotmarch
