#pragma once
// The upgrade track an upgrade row of the weapon screen is bound to.
#include "engine/core/TypeRegistry.h"

namespace Rotmarch {

enum class GunAttributeType {
    Damage = 0,
    Frequency = 1,  // the interval between shots
    Accuracy = 2,
    Reload = 3,
    Charger = 4,  // the magazine size
};
ENGINE_ENUM(GunAttributeType, {"Damage", GunAttributeType::Damage},
            {"Frequency", GunAttributeType::Frequency}, {"Accuracy", GunAttributeType::Accuracy},
            {"Reload", GunAttributeType::Reload}, {"Charger", GunAttributeType::Charger})

}  // namespace Rotmarch
