/*
 * Stores the enemy pointer that the derived listeners test before reporting; setting null silences
 * them.
 */
#include "enemies/BaseListener.h"

#include "engine/core/FieldTraits.h"

namespace Rotmarch {

ENGINE_REGISTER_BEHAVIOUR(BaseListener)

void BaseListener::Describe(engine::Describer& d) {
    engine::StateMachineBehaviour::Describe(d);
}

void BaseListener::SetEnemy(Enemy* target) {
    enemy = target;
}

}  // namespace Rotmarch
