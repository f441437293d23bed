/*
 * Registers the mask component and describes its flag after the base fields.
 */
#include "engine/ui/Mask.h"

#include "engine/core/FieldTraits.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(Mask)

void Mask::Describe(Describer& d) {
    Component::Describe(d);
    d.Field("showMaskGraphic", &Mask::showMaskGraphic);
}

}  // namespace engine
