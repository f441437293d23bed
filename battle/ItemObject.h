#pragma once
// Marks an object as a pick-up; it carries nothing.
#include "engine/core/Component.h"

namespace Rotmarch {

class ItemObject : public engine::Component {
    ENGINE_COMPONENT(ItemObject)
public:
    static void Describe(engine::Describer& d);
};

}  // namespace Rotmarch
