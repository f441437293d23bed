/*
 * Registers the spawn marker with the engine and adds no described fields to the component's own.
 */
#include "battle/PlayerSpawnScript.h"

#include "engine/core/FieldTraits.h"

namespace Rotmarch {

ENGINE_REGISTER_COMPONENT(PlayerSpawnScript)

void PlayerSpawnScript::Describe(engine::Describer& d) {
    engine::Component::Describe(d);
}

}  // namespace Rotmarch
