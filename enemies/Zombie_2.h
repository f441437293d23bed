#pragma once
// The melee kind under another type number (no level pools it).
#include "enemies/Zombie_1.h"

namespace Rotmarch {

class Zombie_2 : public Zombie_1 {};

}  // namespace Rotmarch
