/*
 * Registers the component and describes its two speeds to the engine by name, after the base
 * component's own fields.
 */
#include "core/WeaponCfg.h"

#include "engine/core/FieldTraits.h"

namespace Rotmarch {

ENGINE_REGISTER_COMPONENT(WeaponCfg)

void WeaponCfg::Describe(engine::Describer& d) {
    engine::Component::Describe(d);
    d.Field("expandSpeed", &WeaponCfg::expandSpeed);
    d.Field("shrinkSpeed", &WeaponCfg::shrinkSpeed);
}

}  // namespace Rotmarch
