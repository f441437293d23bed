#pragma once
// Everything that explodes when shot: the wooden boxes of a level (tagged "WoodBox") and the cans
// a thrower carries and throws. The blast kills the enemies around it; a thrown can also hurts the
// player near it.
#include <memory>

#include "enemies/ThreePointBezier.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace engine {
class AudioClip;
class Collider;
class Transform;
}  // namespace engine

namespace Rotmarch {

class Enemy;
class Player;
class Zombie_Throw;

class WoodBoxScript : public engine::Component {
    ENGINE_COMPONENT(WoodBoxScript)
public:
    static void Describe(engine::Describer& d);

    // A thrown can that touches nothing is blown up after this many seconds of flight.
    static constexpr float kMaxFlightTime = 5.f;
    // Seconds the blast effect stays before it is removed.
    static constexpr float kBlastEffectLife = 3.f;

    float hp = 10.f;
    float explodeRadius = 1.f;
    float explodeDamage = 1000000.f;  // not read
    std::shared_ptr<engine::AudioClip> bombClip;
    engine::Ref<engine::Transform> boxTransform;
    bool startBezier = false;
    engine::vec3 startPos{0.f};
    engine::vec3 endPos{0.f};
    ThreePointBezier moveBezier;
    float movePercent = 0.f;
    bool explosive = true;  // not read
    engine::vec3 rotateAxis{0.f};
    Zombie_Throw* bindEnemy = nullptr;
    Player* player = nullptr;
    float dmg2Player = 0.f;

    void Start() override;
    void Update() override;
    void OnTriggerEnter(engine::Collider* other) override;

    // The only way to damage a box or a can; explodes it once its hit points are gone.
    void OnHit(float damage);
    // Starts the flight toward a point 1 unit above the target.
    void InitBezier(engine::Transform* playerTrans, float dmg2Player);
    void SetBindEnemy(Zombie_Throw* enemy);
    void SetExplosiveUnable();

    bool exploded() const { return exploded_; }

private:
    engine::Routine TakeSceneRefs();
    void Explode();
    // The bound thrower while it still exists.
    Zombie_Throw* BoundThrower() const;

    bool exploded_ = false;
    std::weak_ptr<Enemy> bindEnemyRef_;
    bool bindEnemyShared_ = false;
};

}  // namespace Rotmarch
