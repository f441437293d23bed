#pragma once
// Asks for an interstitial advert whenever its object is shown.
#include "engine/core/Component.h"

namespace Rotmarch {

class GameOver : public engine::Component {
    ENGINE_COMPONENT(GameOver)
public:
    static void Describe(engine::Describer& d);

    void OnEnable() override;
};

}  // namespace Rotmarch
