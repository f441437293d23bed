/*
 * Turns a weapon kind into a fresh gun object, and a gun name into a model placed in the scene.
 * The two paths are independent: the first needs only the kind, the second goes from name to gun
 * index to a template in the resource registry. Both answer null when they find no match.
 */
#include "battle/WeaponFactory.h"

#include "battle/AssaultRifle.h"
#include "battle/HandGun.h"
#include "battle/LaserGun.h"
#include "battle/MachineGun.h"
#include "battle/RocketLauncher.h"
#include "battle/Saw.h"
#include "battle/ShotGun.h"
#include "battle/Sniper.h"
#include "core/GunIndex.h"
#include "core/ResourceConfigScript.h"

namespace Rotmarch {

// Built on the first call and shared by all later callers.
WeaponFactory& WeaponFactory::GetInstance() {
    static WeaponFactory instance;
    return instance;
}

// The new gun has no Name or configuration record yet; Name must be set before LoadConfig, which
// finds the record by it.
std::shared_ptr<Weapon> WeaponFactory::CreateWeapon(WeaponType wType) const {
    switch (wType) {
        case WeaponType::AssaultRifle:
            return std::make_shared<AssaultRifle>();
        case WeaponType::ShotGun:
            return std::make_shared<ShotGun>();
        case WeaponType::RocketLauncher:
            return std::make_shared<RocketLauncher>();
        case WeaponType::MachineGun:
            return std::make_shared<MachineGun>();
        case WeaponType::LaserGun:
            return std::make_shared<LaserGun>();
        case WeaponType::Sniper:
            return std::make_shared<Sniper>();
        case WeaponType::Saw:
            return std::make_shared<Saw>();
        case WeaponType::HandGun:
            return std::make_shared<HandGun>();
        default:
            return nullptr;
    }
}

// The table must keep the order of GunIndex, since position alone ties a name to its model: index
// 12 picks AK47.
engine::GameObject* WeaponFactory::CreateWeaponModel(std::string_view weaponName, engine::vec3 position,
                                                     engine::quat rotation) const {
    using R = ResourceConfigScript;
    // The registry's model fields in gun index order ("SPAS12" is held as SAPS12).
    static constexpr R::Tpl R::*kModels[GunIndex::COUNT] = {
        &R::DBF,       &R::DesertEagle, &R::M9,    &R::M629,     &R::M1911, &R::P99, &R::CAKRA, &R::FNSLP,
        &R::KelTecKSG, &R::SAPS12,      &R::UTS15, &R::XMAS1300, &R::AK47,  &R::AUG, &R::FAMAS, &R::G36,
        &R::GHOST,     &R::HK416,       &R::M4,    &R::M60,      &R::M249,  &R::MP5, &R::UMP45};
    if (weaponName.empty()) return nullptr;
    const int index = GunIndex::IndexOf(weaponName);
    // A negative index means an unknown name and must not reach the table.
    if (index < 0) return nullptr;
    const R* registry = R::Instance();
    if (!registry) return nullptr;
    const R::Tpl& model = registry->*kModels[index];
    // An unset template in the registry also gives null, so callers must check the result.
    if (!model) return nullptr;
    return engine::Instantiate(model, position, rotation);
}

}  // namespace Rotmarch
