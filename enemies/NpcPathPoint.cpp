/*
 * Registers the path point component and binds each of its fields to a name for the describer. The
 * point has no behaviour of its own: NPCBase reads these fields when a person arrives and leaves.
 */
#include "enemies/NpcPathPoint.h"

#include "enemies/EnemySpawnTrigger.h"
#include "engine/core/FieldTraits.h"

namespace Rotmarch {

ENGINE_REGISTER_COMPONENT(NpcPathPoint)

void NpcPathPoint::Describe(engine::Describer& d) {
    engine::Component::Describe(d);
    d.Field("arriveState", &NpcPathPoint::arriveState);
    d.Field("arriveDialogId", &NpcPathPoint::arriveDialogId);
    d.Field("enemySpawnTrigger", &NpcPathPoint::enemySpawnTrigger);
    d.Field("leaveState", &NpcPathPoint::leaveState);
    d.Field("leaveDialogId", &NpcPathPoint::leaveDialogId);
    d.Field("relativeMissionID", &NpcPathPoint::relativeMissionID);
}

}  // namespace Rotmarch
