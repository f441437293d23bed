#pragma once
// The enemy's behaviour states. Each state object serves every enemy at once and keeps no per-enemy
// data; the per-enemy data lives in Enemy. The battle scene steps each enemy once per frame
// (Enemy::DoLogic calls NextState), hits call OnHit, and a state switches its enemy through
// Enemy::SetState.

namespace Rotmarch {

class Enemy;

enum class StateKey : int {
    GRAVEBORN_STATE = 0,
    IDLE_STATE = 1,
    CATCHING_STATE = 2,
    GOTHIT_STATE = 3,
    PATROL_STATE = 4,
    ATTACK_STATE = 5,
    DEAD_STATE = 6,
    WAIT_STATE = 7,
    WAKEUP_STATE = 8,
    COMEOUT_STATE = 9,
    PATHWALK_STATE = 10,
    STOP_STATE = 11,
    ANGERY_STATE = 12,
};

class EnemyState {
public:
    virtual ~EnemyState() = default;
    EnemyState(const EnemyState&) = delete;
    EnemyState& operator=(const EnemyState&) = delete;

    // Each concrete state stores its own key; states that store nothing keep key 0.
    virtual void SetKey() = 0;
    // The per-frame step; the base does nothing.
    virtual void NextState(Enemy& enemy, float deltaTime);
    // The reaction to a hit (after its damage is applied): a flinch unless the enemy is raging.
    virtual void OnHit(Enemy& enemy);

    StateKey key = StateKey::GRAVEBORN_STATE;

protected:
    EnemyState() = default;
    // The constructor of every concrete state calls SetKey (a base constructor cannot reach the
    // subclass's override).
    void InitKey() { SetKey(); }

    // When the enemy's hit points are gone: its death (OnDead, then the dead state). True when the
    // step must end.
    static bool DeathTest(Enemy& enemy);
};

}  // namespace Rotmarch
