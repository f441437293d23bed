/*
 * Names the state machine's parameters once, as constants, so that code does not repeat their
 * literal text.
 */
#pragma once
// Parameters of the player's animation state machine.
#include <string_view>

namespace Rotmarch {

class AnimatorParameter {
public:
    AnimatorParameter() = delete;

    // Case differs between constant and text: IsMoving holds "isMoving", while weaponType holds
    // "WeaponType".
    static constexpr std::string_view IsMoving = "isMoving";
    static constexpr std::string_view IsShooting = "isShooting";
    static constexpr std::string_view weaponType = "WeaponType";
    static constexpr std::string_view ChangeGun = "ChangeGun";
    static constexpr std::string_view Charge = "Charge";
    static constexpr std::string_view shootSpeed = "ShootSpeed";
    static constexpr std::string_view ChargeSpeed = "ChargeSpeed";
};

}  // namespace Rotmarch
