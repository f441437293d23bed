#pragma once
// The reward kind of a lottery cell.
#include "engine/core/TypeRegistry.h"

namespace Rotmarch {

enum class LotteryType { CASH = 0, DIAMOND = 1, GUN = 2 };
ENGINE_ENUM(LotteryType, {"CASH", LotteryType::CASH}, {"DIAMOND", LotteryType::DIAMOND},
            {"GUN", LotteryType::GUN})

}  // namespace Rotmarch
