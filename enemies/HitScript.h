#pragma once
// The level exit: a trigger volume that wins the level when the player walks into it.
#include "engine/core/Component.h"

namespace engine {
class Collider;
}

namespace Rotmarch {

class HitScript : public engine::Component {
    ENGINE_COMPONENT(HitScript)
public:
    static void Describe(engine::Describer& d);

    void OnTriggerEnter(engine::Collider* other) override;
};

}  // namespace Rotmarch
