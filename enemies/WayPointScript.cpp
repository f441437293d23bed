/*
 * Registers the neighbour list as a described field; the search's back link is left out.
 */
#include "enemies/WayPointScript.h"

#include "engine/core/FieldTraits.h"

namespace Rotmarch {

ENGINE_REGISTER_COMPONENT(WayPointScript)

void WayPointScript::Describe(engine::Describer& d) {
    engine::Component::Describe(d);
    d.Field("nodes", &WayPointScript::nodes);
}

}  // namespace Rotmarch
