/*
 * Decides once, in Start, whether its object stays active, by the value of AdEmpty::platform.
 */
#include "screens/Plat.h"

#include "engine/core/Debug.h"
#include "engine/core/FieldTraits.h"
#include "engine/core/GameObject.h"
#include "screens/AdEmpty.h"

namespace Rotmarch {

ENGINE_REGISTER_COMPONENT(plat)

void plat::Describe(engine::Describer& d) {
    engine::Component::Describe(d);
}

void plat::Start() {
    // Set before the platform test, so obj is filled on OPPO as well.
    obj = gameObject();
    if (AdEmpty::platform == AdEmpty::platformName::OPPO) return;
    if (!obj) {
        engine::Debug::Log("获取不到游戏对象");
        return;
    }
    obj->SetActive(false);
    engine::Debug::Log("成功设置");
}

}  // namespace Rotmarch
