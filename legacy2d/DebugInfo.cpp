/*
 * Registers the component, whose GUI callback draws nothing, with the engine.
 */
#include "legacy2d/DebugInfo.h"

#include "engine/core/FieldTraits.h"

namespace legacy2d {
ENGINE_REGISTER_COMPONENT(DebugInfo)
}  // namespace legacy2d
