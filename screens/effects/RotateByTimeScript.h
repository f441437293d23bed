#pragma once
// Turns its object steadily about its own axes, in steps of at least 0.03 s of game time.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace Rotmarch {

class RotateByTimeScript : public engine::Component {
    ENGINE_COMPONENT(RotateByTimeScript)
public:
    static void Describe(engine::Describer& d);

    void Update() override;

    engine::vec3 rotateSpeed{0.f, 45.f, 0.f};  // Euler degrees per second

private:
    float deltaTime = 0.f;
};

}  // namespace Rotmarch
