#pragma once
// The blast of a self-destructing zombie, an exploding box or a thrown can.
#include "engine/core/Math.h"

namespace Rotmarch {

// Hits every registered enemy (dead bodies and the source included) whose squared distance from
// center is below sqrRadius with damage equal to its hit points, or half its full hit points for
// the tougher types. Works on a snapshot: enemies that die or leave meanwhile do not disturb it.
void BlastEnemies(engine::vec3 center, float sqrRadius);

}  // namespace Rotmarch
