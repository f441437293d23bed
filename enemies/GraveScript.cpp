/*
 * Registers GraveScript with the engine; Describe adds no fields of its own.
 */
#include "enemies/GraveScript.h"

#include "engine/core/FieldTraits.h"

namespace Rotmarch {

ENGINE_REGISTER_COMPONENT(GraveScript)

void GraveScript::Describe(engine::Describer& d) {
    engine::Component::Describe(d);
}

}  // namespace Rotmarch
