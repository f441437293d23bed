#pragma once
// The melee enemy (every spawnable type but the self-destructing one and the thrower): hits with
// its hands at the attack clip's hand events, and lets the crowd shout now and then.
#include "enemies/Enemy.h"

namespace Rotmarch {

class Zombie_1 : public Enemy {
public:
    // Seconds between two shouts of the whole crowd (one shared timer slot).
    static constexpr float kShoutInterval = 8.f;

    using Enemy::CheckHit;
    void Init(engine::GameObject* obj, EnemyState* firstState, int aniID, float bloodPercent,
              float probability) override;
    void OnAttack() override;
    // One hand's hit: the hand's box against the target's collider box (touching counts).
    void CheckHit(bool isLeftHand) override;
    void DoLogic(float dt) override;
};

}  // namespace Rotmarch
