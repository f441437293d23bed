#pragma once
// Makes a new, unconfigured weapon of the kind a WeaponType number names (the caller then sets
// Exist, Name and WConf and calls LoadConfig), and a fresh copy of a gun's display model by name.
#include <memory>
#include <string_view>

#include "battle/Weapon.h"
#include "engine/core/Math.h"

namespace engine {
class GameObject;
}

namespace Rotmarch {

class WeaponFactory {
public:
    static WeaponFactory& GetInstance();

    // Null for a type without a kind: NoGun, GrenadeRifle, NurseSaliva and any other number.
    std::shared_ptr<Weapon> CreateWeapon(WeaponType wType) const;
    // A copy of the registry's model of one of the 23 guns, placed at the position and rotation;
    // null for an empty name, a name outside the table, or a model the registry does not hold.
    engine::GameObject* CreateWeaponModel(std::string_view weaponName, engine::vec3 position,
                                          engine::quat rotation) const;

private:
    WeaponFactory() = default;
};

}  // namespace Rotmarch
