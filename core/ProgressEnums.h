#pragma once
// The enumerations of the player's progress: character states and kinds, and the outcome of a
// gun purchase. States and kinds are stored by number in the save file, so the values are fixed.
#include "engine/core/TypeRegistry.h"

namespace Rotmarch {

enum class AvatarState { Avaliable = 0, NotAvaliable = 1, ToBuy = 2 };
ENGINE_ENUM(AvatarState, {"Avaliable", AvatarState::Avaliable}, {"NotAvaliable", AvatarState::NotAvaliable},
            {"ToBuy", AvatarState::ToBuy})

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
ENGINE_ENUM(AvatarType, {"Human", AvatarType::Human}, {"Plumber", AvatarType::Plumber},
            {"Nerd", AvatarType::Nerd}, {"Doctor", AvatarType::Doctor}, {"Cowboy", AvatarType::Cowboy},
            {"Swat", AvatarType::Swat}, {"Marine", AvatarType::Marine},
            {"EnegyArmor", AvatarType::EnegyArmor}, {"AvatarCount", AvatarType::AvatarCount})

enum class WeaponBuyStatus { Locked = 0, NotEnoughCash = 1, Succeed = 2 };

}  // namespace Rotmarch
