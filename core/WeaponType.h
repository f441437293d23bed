/*
 * Defines the gun kinds and the ownership states, each followed by a table that pairs its values
 * with their names for the engine's type registry.
 */
#pragma once
// Gun kinds and a gun's ownership. Both are stored by number in the save file.
#include "engine/core/TypeRegistry.h"

namespace Rotmarch {

// Renumbering an entry would turn a gun in an existing save into another one, so a new kind needs
// an unused number.
enum class WeaponType {
    NoGun = 0,
    AssaultRifle = 1,
    ShotGun = 2,
    RocketLauncher = 3,
    MachineGun = 4,
    LaserGun = 5,
    Sniper = 6,
    Saw = 7,
    GrenadeRifle = 8,
    NurseSaliva = 9,
    HandGun = 10,
};
// The pairs are written by hand, so a new kind must be added here too.
ENGINE_ENUM(WeaponType, {"NoGun", WeaponType::NoGun}, {"AssaultRifle", WeaponType::AssaultRifle},
            {"ShotGun", WeaponType::ShotGun}, {"RocketLauncher", WeaponType::RocketLauncher},
            {"MachineGun", WeaponType::MachineGun}, {"LaserGun", WeaponType::LaserGun},
            {"Sniper", WeaponType::Sniper}, {"Saw", WeaponType::Saw},
            {"GrenadeRifle", WeaponType::GrenadeRifle}, {"NurseSaliva", WeaponType::NurseSaliva},
            {"HandGun", WeaponType::HandGun})

enum class WeaponExistState {
    Locked = 0,
    Unlocked = 1,
    Owned = 2,
};
ENGINE_ENUM(WeaponExistState, {"Locked", WeaponExistState::Locked}, {"Unlocked", WeaponExistState::Unlocked},
            {"Owned", WeaponExistState::Owned})

}  // namespace Rotmarch
