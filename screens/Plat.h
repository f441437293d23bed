#pragma once
// Hides its object on every store channel but OPPO.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class GameObject;
}

namespace Rotmarch {

class plat : public engine::Component {
    ENGINE_COMPONENT(plat)
public:
    static void Describe(engine::Describer& d);

    engine::Ref<engine::GameObject> obj;

    void Start() override;
};

}  // namespace Rotmarch
