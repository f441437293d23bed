#pragma once
// What a toast or a shortfall prompt shows; also the kind of a sign-in day's reward.
#include "engine/core/TypeRegistry.h"

namespace Rotmarch {

enum class TipType {
    CASH = 0,
    DIAMOND = 1,
    BUYGUN = 2,
    DIAMOND_NOT_ENOUGH = 3,
    VIDEO_CD = 4,
    VIDEO_MAX = 5,
    TIP_MSG = 7,
};
ENGINE_ENUM(TipType, {"CASH", TipType::CASH}, {"DIAMOND", TipType::DIAMOND}, {"BUYGUN", TipType::BUYGUN},
            {"DIAMOND_NOT_ENOUGH", TipType::DIAMOND_NOT_ENOUGH}, {"VIDEO_CD", TipType::VIDEO_CD},
            {"VIDEO_MAX", TipType::VIDEO_MAX}, {"TIP_MSG", TipType::TIP_MSG})

}  // namespace Rotmarch
