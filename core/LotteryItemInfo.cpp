#include "core/LotteryItemInfo.h"

#include "engine/core/FieldTraits.h"

namespace Rotmarch {

ENGINE_REGISTER_COMPONENT(LotteryItemInfo)

void LotteryItemInfo::Describe(engine::Describer& d) {
    engine::Component::Describe(d);
    d.Field("type", &LotteryItemInfo::type);
    d.Field("num", &LotteryItemInfo::num);
    d.Field("gunName", &LotteryItemInfo::gunName);
}

}  // namespace Rotmarch
