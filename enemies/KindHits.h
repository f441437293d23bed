#pragma once
// The self-destructing kind's blast that kills the enemies around a point.
#include "engine/core/Math.h"

namespace Rotmarch {

class Enemy;

namespace kinds {

// Hits every registered enemy (dead bodies and the source included) whose squared distance from
// center is below sqrRadius with damage equal to its hit points, or half its full hit points for
// the tougher types. Works on a snapshot: enemies that die or leave meanwhile do not disturb it.
void BlastEnemies(engine::vec3 center, float sqrRadius);

}  // namespace kinds
}  // namespace Rotmarch
