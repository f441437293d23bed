#pragma once
// Older crosshair tuning of a gun: how fast the crosshair opens and closes.
#include "engine/core/Component.h"

namespace Rotmarch {

class WeaponCfg : public engine::Component {
    ENGINE_COMPONENT(WeaponCfg)
public:
    static void Describe(engine::Describer& d);

    float expandSpeed = 0;
    float shrinkSpeed = 0;

    void ResetData() {}
};

}  // namespace Rotmarch
