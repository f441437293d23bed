#pragma once
// The enumerations of the player's progress: character states and kinds, and the outcome of a
// gun purchase. Stored by number in the save file, so the values are fixed.
#include "core/GameTypes.h"

namespace Rotmarch {

enum class AvatarState { Avaliable = 0, NotAvaliable = 1, ToBuy = 2 };

enum class AvatarType {
    Human = 0,
    Plumber = 1,
    Nerd = 2,
    Doctor = 3,
    Cowboy = 4,
    Swat = 5,
    Marine = 6,
    EnegyArmor = 7,
    AvatarCount = 8
};

enum class WeaponBuyStatus { Locked = 0, NotEnoughCash = 1, Succeed = 2 };

}  // namespace Rotmarch
