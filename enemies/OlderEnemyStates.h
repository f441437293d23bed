#pragma once
// States of the older enemy kinds. Like the shared states they serve every enemy at once; none
// stores a key, so each keeps key 0.
#include "enemies/EnemyState.h"

namespace Rotmarch {

// The death test and nothing else; hits are ignored.
class RushingStartState : public EnemyState {
public:
    RushingStartState() { InitKey(); }
    void SetKey() override {}
    void NextState(Enemy& enemy, float deltaTime) override;
    void OnHit(Enemy& enemy) override { (void)enemy; }
};

class RushingState : public EnemyState {
public:
    RushingState() { InitKey(); }
    void SetKey() override {}
    void NextState(Enemy& enemy, float deltaTime) override;
    void OnHit(Enemy& enemy) override { (void)enemy; }
};

class RushingAttackState : public EnemyState {
public:
    RushingAttackState() { InitKey(); }
    void SetKey() override {}
    void NextState(Enemy& enemy, float deltaTime) override;
    void OnHit(Enemy& enemy) override { (void)enemy; }
};

// The death test and nothing else; a hit flinches as in any state.
class BoomerExplodeState : public EnemyState {
public:
    BoomerExplodeState() { InitKey(); }
    void SetKey() override {}
    void NextState(Enemy& enemy, float deltaTime) override;
};

// A hunter's jump; hits are ignored.
class JumpState : public EnemyState {
public:
    JumpState() { InitKey(); }
    void SetKey() override {}
    void NextState(Enemy& enemy, float deltaTime) override;
    void OnHit(Enemy& enemy) override { (void)enemy; }
};

// A hunter looks around, then gives chase. Any other kind is refused (logged, left as it is).
class LookAroundState : public EnemyState {
public:
    LookAroundState() { InitKey(); }
    void SetKey() override {}
    void NextState(Enemy& enemy, float deltaTime) override;
};

}  // namespace Rotmarch
