/*
 * Registers a component that carries one described value, uiIconType, and adds no behaviour here.
 */
#include "screens/widgets/UIIconType.h"

#include "engine/core/FieldTraits.h"

namespace Rotmarch {

ENGINE_REGISTER_COMPONENT(UIIconType)

void UIIconType::Describe(engine::Describer& d) {
    engine::Component::Describe(d);
    d.Field("uiIconType", &UIIconType::uiIconType);
}

}  // namespace Rotmarch
