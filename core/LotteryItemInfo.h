#pragma once
// The reward carried by one cell of a lottery reel. The cell object is named "Item" followed by
// its cell number, which is the number the reel stops on.
#include <string>

#include "core/LotteryType.h"
#include "engine/core/Component.h"

namespace Rotmarch {

class LotteryItemInfo : public engine::Component {
    ENGINE_COMPONENT(LotteryItemInfo)
public:
    static void Describe(engine::Describer& d);

    LotteryType type = LotteryType::CASH;
    int num = 0;          // cash or diamonds
    std::string gunName;  // the weapon won, for GUN
};

}  // namespace Rotmarch
