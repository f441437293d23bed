#pragma once
// What enemies chase and hit: the player, or the person defended in defend levels.
namespace engine {
class Collider;
class Transform;
}  // namespace engine

namespace Rotmarch {

class EnemyTarget {
public:
    virtual ~EnemyTarget() = default;
    // Takes a hit of that many hit points.
    virtual void OnHit(float damage) = 0;
    // The collider the enemies test their attack volumes against.
    virtual engine::Collider* GetCollider() = 0;
    // The root transform the enemies steer toward.
    virtual engine::Transform* GetTransform() = 0;
    // Brings the target back after a loss.
    virtual void DoRevive() = 0;
};

}  // namespace Rotmarch
