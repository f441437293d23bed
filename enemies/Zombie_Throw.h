#pragma once
// The can thrower: spawned carrying a can, it throws it at its target when it has a clear line on
// the same floor within its throw radius; from then on it is a melee enemy whose hits deal
// nothing. Killed while carrying, its can explodes where it stands.
#include <string>

#include "enemies/Enemy.h"

namespace Rotmarch {

class WoodBoxScript;

class Zombie_Throw : public Enemy {
public:
    // The target must be less than this much higher or lower to be thrown at.
    static constexpr float kMaxThrowHeightDifference = 2.f;
    // The line of sight runs between points this far above the feet.
    static constexpr float kSightHeight = 0.5f;

    ~Zombie_Throw() override;

    using Enemy::CheckHit;
    using Enemy::OnHit;
    bool CouldEnterAttackState() override;
    void Init(engine::GameObject* obj, EnemyState* firstState, int aniID, float bloodPercent,
              float probability) override;
    void CheckHit() override;
    void OnHeadShoot(DamageProperty& dp, WeaponType weaponType, engine::vec3 pos) override;
    void OnHit(DamageProperty& dp, WeaponType weaponType, engine::vec3 pos) override;
    void OnAttack() override;
    void OnDead() override;
    void RandomAttackAni() override;
    void RandomGotHitAni() override;
    // The throw (the attack clip's special event).
    void OnSpecialEventFrame() override;

    // A new can from the registry's template on the mount point, bound to this thrower.
    void GetAJerrican();
    // Carrying or not; the controller picks throw or melee clips by "isSpecial".
    void SetStateSpeical(bool b);

    bool isSpecial = true;
    engine::Ref<engine::GameObject> jerricanRoot;
    engine::Ref<engine::GameObject> jerricanObject;  // null once thrown or exploded
    engine::Ref<WoodBoxScript> woodBox;
    float throwRadius = 10.f;

private:
    std::string Label() const;
    // The state's reaction to a hit: a carrying thrower only wakes, it never flinches.
    void StateReactToHit();
    // After a hit's damage: the reaction, the "hp" parameter, the hit mark and "Hurt" (no rage).
    void AfterThrowerHit();
};

}  // namespace Rotmarch
