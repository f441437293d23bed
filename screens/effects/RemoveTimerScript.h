#pragma once
// Destroys its object once it has lived longer than `life` seconds of game time (one-shot effect
// copies such as blood sprays and floor blood).
#include "engine/core/Component.h"

namespace Rotmarch {

class RemoveTimerScript : public engine::Component {
    ENGINE_COMPONENT(RemoveTimerScript)
public:
    static void Describe(engine::Describer& d);

    void Start() override;
    void Update() override;

    float life = 0.f;  // seconds

private:
    float createdTime = 0.f;
};

}  // namespace Rotmarch
