#pragma once
// A path point of a scripted person: what it does on arrival and on leaving, and the escort spawner
// that starts when it arrives.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace Rotmarch {

class EnemySpawnTrigger;

enum class NPCSTATE { None = 0, Idle = 1, Walk = 2, Fear = 3, Disappear = 4 };
ENGINE_ENUM(NPCSTATE, {"None", NPCSTATE::None}, {"Idle", NPCSTATE::Idle}, {"Walk", NPCSTATE::Walk},
            {"Fear", NPCSTATE::Fear}, {"Disappear", NPCSTATE::Disappear})

class NpcPathPoint : public engine::Component {
    ENGINE_COMPONENT(NpcPathPoint)
public:
    static void Describe(engine::Describer& d);

    NPCSTATE arriveState = NPCSTATE::None;
    int arriveDialogId = -1;
    engine::Ref<EnemySpawnTrigger> enemySpawnTrigger;  // none: no fight at this point
    std::vector<NPCSTATE> leaveState;
    int leaveDialogId = -1;
    int relativeMissionID = -1;
};

}  // namespace Rotmarch
