#pragma once
// The self-destructing enemy: walks up to its target and blows itself up at the attack clip's
// event, killing the enemies around it and hurting the target within 5 units. Hits never make it
// flinch or rage, but wake it from waiting.
#include "enemies/Enemy.h"

namespace Rotmarch {

class Zombie_Boomer : public Enemy {
public:
    // Squared reach of the blast (5 units), for the target and the enemies around.
    static constexpr float kBlastSqrRadius = 25.f;

    using Enemy::CheckHit;
    using Enemy::OnHit;
    // Also shows the body again and hides the blast (a pooled object may have blown up before).
    void Init(engine::GameObject* obj, EnemyState* firstState, int aniID, float bloodPercent,
              float probability) override;
    // The blast.
    void CheckHit() override;
    void OnHit(DamageProperty& dp, WeaponType weaponType, engine::vec3 pos) override;
    void OnAttack() override;
    // The attack state asks for the next state once the blast's clip has ended: dead.
    EnemyState* EnterSpecialState(float dt) override;

    engine::Ref<engine::GameObject> upMesh;          // the body, hidden by the blast
    engine::Ref<engine::GameObject> particleEffect;  // the blast, shown by it
};

}  // namespace Rotmarch
