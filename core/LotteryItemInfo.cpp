#include "core/LotteryItemInfo.h"

#include "engine/core/FieldTraits.h"

namespace Rotmarch {

ENGINE_REGISTER_COMPONENT(LotteryItemInfo)

void LotteryItemInfo::Describe(engine::Describer& d) {
    engine::Component::Describe(d);
    // Written "lotteryType" in data: the key "type" of a component node names the component.
    d.Field("lotteryType", &LotteryItemInfo::type);
    d.Field("num", &LotteryItemInfo::num);
    d.Field("gunName", &LotteryItemInfo::gunName);
}

}  // namespace Rotmarch
