#pragma once
// Hides its object while the battle camera is closer than 5 units.
#include "engine/core/Component.h"

namespace engine {
class Transform;
}

namespace Rotmarch {

class ClipNearScript : public engine::Component {
    ENGINE_COMPONENT(ClipNearScript)
public:
    static void Describe(engine::Describer& d);

    void Start() override;
    void Update() override;

    engine::Transform* selfTrans = nullptr;
    engine::Transform* cameraTrans = nullptr;
    bool init = false;
};

}  // namespace Rotmarch
