#pragma once
// Keeps the camera on its object switched off for delayTime seconds after the scene starts.
#include "engine/core/Component.h"

namespace Rotmarch {

class DelayCameraDisplayScript : public engine::Component {
    ENGINE_COMPONENT(DelayCameraDisplayScript)
public:
    static void Describe(engine::Describer& d);

    void Start() override;
    void Update() override;

    float delayTime = 0.5f;
    float startTime = 0.f;
};

}  // namespace Rotmarch
