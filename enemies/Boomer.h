#pragma once
// The plain enemy under the old self-destructing type number (no level pools it): the shared
// behaviour only.
#include "enemies/Enemy.h"

namespace Rotmarch {

class Boomer : public Enemy {};

}  // namespace Rotmarch
