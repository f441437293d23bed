#pragma once
// Starts the mission chain in a mission scene: the chain, the people's registry and the dialog
// boxes, the current mission's objects, the minimap's player, then the speaker's dialog of the
// current mission. It waits for the battle to have built its player and screens.
#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace Rotmarch {

class MissionSceneScript : public engine::Component {
    ENGINE_COMPONENT(MissionSceneScript)
public:
    static void Describe(engine::Describer& d);

    int speakerNpcId = -1;  // -1: nobody speaks first

    void Start() override;

private:
    engine::Routine StartChain();
};

}  // namespace Rotmarch
