#pragma once
#include "engine/core/Math.h"

namespace Rotmarch {

// One hit, made by its sender and read by the receiver.
struct DamageProperty {
    engine::vec3 hitForce{0.f};  // the push given to the target
    float damage = 0.f;          // the hit points to take
};

}  // namespace Rotmarch
