#pragma once
// A waypoint of the hand-placed path graph (objects tagged "WayPoint"): its neighbours (a link is
// one-way unless both list each other) and the search's back link.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace Rotmarch {

class WayPointScript : public engine::Component {
    ENGINE_COMPONENT(WayPointScript)
public:
    static void Describe(engine::Describer& d);

    std::vector<engine::Ref<WayPointScript>> nodes;
    engine::Ref<WayPointScript> parent;
};

}  // namespace Rotmarch
