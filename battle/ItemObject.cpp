/*
 * Registers ItemObject with the engine, describing only the base component's fields.
 */
#include "battle/ItemObject.h"

#include "engine/core/FieldTraits.h"

namespace Rotmarch {

ENGINE_REGISTER_COMPONENT(ItemObject)

void ItemObject::Describe(engine::Describer& d) {
    engine::Component::Describe(d);
}

}  // namespace Rotmarch
