#pragma once
// Pieces the self-destructing kind and the thrower share: hit blood made per hit, and the blast
// that kills the enemies around a point.
#include "core/WeaponType.h"
#include "engine/core/Math.h"

namespace Rotmarch {

class Enemy;
class Player;
class ResourceConfigScript;

namespace kinds {

// Seconds a hit-blood copy stays (as long as the pooled ones).
inline constexpr float kHitBloodLife = 1.5f;

// A copy of the registry's hit blood at pos, removed after kHitBloodLife.
void MakeHitBlood(ResourceConfigScript* rConfig, engine::vec3 pos);

// The damage a hit takes off: under the one-shot-kill buff the player's own shots (not blasts)
// take at least what is left; factor is the hit's multiplier (2 for a headshot).
float ShotDamage(const Player* player, WeaponType weaponType, float damage, float hp, float factor);

// Hits every registered enemy (dead bodies and the source included) whose squared distance from
// center is below sqrRadius with damage equal to its hit points, or half its full hit points for
// the tougher types. Works on a snapshot: enemies that die or leave meanwhile do not disturb it.
void BlastEnemies(engine::vec3 center, float sqrRadius);

}  // namespace kinds
}  // namespace Rotmarch
