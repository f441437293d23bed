/*
 * Defines the two currencies and registers their names with the type registry.
 */
#pragma once
#include "engine/core/TypeRegistry.h"

namespace Rotmarch {

enum class CurrencyType {
    CASH = 0,
    DIAMOND = 1,
};
ENGINE_ENUM(CurrencyType, {"CASH", CurrencyType::CASH}, {"DIAMOND", CurrencyType::DIAMOND})

}  // namespace Rotmarch
