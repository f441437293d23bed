#pragma once
// The shared enemy states (one object each, held by Enemy's class-wide fields) and the path-end
// state, made per path-walking enemy.
#include <string>
#include <vector>

#include "enemies/EnemyState.h"

namespace Rotmarch {

// Rising from a grave (no live part enters it).
class GraveBornState : public EnemyState {
public:
    GraveBornState() { InitKey(); }
    void SetKey() override { key = StateKey::GRAVEBORN_STATE; }
    void NextState(Enemy& enemy, float deltaTime) override;
};

// Stands until the target comes within the detection range.
class IdleState : public EnemyState {
public:
    IdleState() { InitKey(); }
    void SetKey() override { key = StateKey::IDLE_STATE; }
    void NextState(Enemy& enemy, float deltaTime) override;
};

// Chases the target over the navigation mesh until it may attack.
class CatchingState : public EnemyState {
public:
    CatchingState() { InitKey(); }
    void SetKey() override { key = StateKey::CATCHING_STATE; }
    void NextState(Enemy& enemy, float deltaTime) override;
};

// A flinch: waits for the hurt animation, then back to the path or to idle.
class GotHitState : public EnemyState {
public:
    GotHitState() { InitKey(); }
    void SetKey() override { key = StateKey::GOTHIT_STATE; }
    void NextState(Enemy& enemy, float deltaTime) override;
};

// Nothing enters it.
class PatrolState : public EnemyState {
public:
    PatrolState() { InitKey(); }
    void SetKey() override { key = StateKey::PATROL_STATE; }
    void NextState(Enemy& enemy, float deltaTime) override;
};

// Turns to the target and attacks at the attack rate; the self-destructing kind blows up.
class AttackState : public EnemyState {
public:
    AttackState() { InitKey(); }
    void SetKey() override { key = StateKey::ATTACK_STATE; }
    void NextState(Enemy& enemy, float deltaTime) override;
};

// Final: the body waits 3 seconds, then leaves the registry and its object goes back to the pool.
class DeadState : public EnemyState {
public:
    DeadState() { InitKey(); }
    void SetKey() override { key = StateKey::DEAD_STATE; }
    void NextState(Enemy& enemy, float deltaTime) override;
    void OnHit(Enemy& enemy) override;
};

// Dormant until the target comes within the wake-up range; any hit wakes it.
class WaitState : public EnemyState {
public:
    WaitState() { InitKey(); }
    void SetKey() override { key = StateKey::WAIT_STATE; }
    void NextState(Enemy& enemy, float deltaTime) override;
    void OnHit(Enemy& enemy) override;
};

class WakeUpState : public EnemyState {
public:
    WakeUpState() { InitKey(); }
    void SetKey() override { key = StateKey::WAKEUP_STATE; }
    void NextState(Enemy& enemy, float deltaTime) override;
    void OnHit(Enemy& enemy) override;
};

class ComeOutState : public EnemyState {
public:
    ComeOutState() { InitKey(); }
    void SetKey() override { key = StateKey::COMEOUT_STATE; }
    void NextState(Enemy& enemy, float deltaTime) override;
};

// Walks the lead path point by point; a flinch returns to the path.
class PathState : public EnemyState {
public:
    PathState() { InitKey(); }
    void SetKey() override { key = StateKey::PATHWALK_STATE; }
    void NextState(Enemy& enemy, float deltaTime) override;
    void OnHit(Enemy& enemy) override;
};

class AngeryState : public EnemyState {
public:
    AngeryState() { InitKey(); }
    void SetKey() override { key = StateKey::ANGERY_STATE; }
    void NextState(Enemy& enemy, float deltaTime) override;
};

// Held while the battle is lost (until a revive).
class StopState : public EnemyState {
public:
    StopState() { InitKey(); }
    void SetKey() override { key = StateKey::STOP_STATE; }
    void NextState(Enemy& enemy, float deltaTime) override;
};

// The animations played at the end of a walk-in path, one after another, each with an optional
// forward speed; then the enemy gives chase. Its key stays 0.
class PathEndState : public EnemyState {
public:
    PathEndState() { InitKey(); }
    PathEndState(std::vector<std::string> names, std::vector<float> speeds);
    void SetKey() override {}
    void NextState(Enemy& enemy, float deltaTime) override;

    const std::string& AniName() const;  // empty past the end
    int AniCount() const { return static_cast<int>(aniName.size()); }

    std::vector<std::string> aniName;
    std::vector<float> moveSpeed;
    int aniIndex = 0;
};

}  // namespace Rotmarch
