#pragma once
// The earlier generation of enemy kinds (types 0 to 5). No spawner's kind table, level or
// configuration creates them; they are kept with their own small behaviour. Their clip requests
// name clips that no enemy controller has, so a request is only remembered, never played.
#include <array>
#include <string>
#include <string_view>

#include "enemies/Enemy.h"

namespace engine {
class GameObject;
class LineRenderer;
}  // namespace engine

namespace Rotmarch {

class OlderEnemy : public Enemy {
public:
    // A request of a clip by name (looped or clamped); no animator plays these names.
    void RequestClip(std::string_view clip, bool loop);
    const std::string& LastClipRequest() const { return lastClipRequest; }
    bool LastClipLoops() const { return lastClipLoops; }

    std::string runAnimationName;

protected:
    // The base attack sound, a clamped "Attack01" and the attack time.
    void StartAttack();

private:
    std::string lastClipRequest;
    bool lastClipLoops = false;
};

class Zombie : public OlderEnemy {
public:
    Zombie();
    using Enemy::CheckHit;
    void CheckHit() override {}
    void OnAttack() override;
    // The base step, then the crowd's shout timer as the melee kind uses it.
    void DoLogic(float dt) override;
    void RandomRunAnimation();

    engine::vec3 targetPosition{0.f};
    std::array<engine::vec3, 4> p;
};

class Nurse : public OlderEnemy {
public:
    // The base step, then the second shout timer (nothing arms it).
    void DoLogic(float dt) override;
    void RandomRunAnimation();

    engine::Ref<engine::GameObject> hitParticles;
    engine::Ref<engine::LineRenderer> lineR;
};

class Swat : public OlderEnemy {
public:
    using Enemy::CheckHit;
    void CheckHit() override {}
    void DoLogic(float dt) override;
    void RandomRunAnimation() { runAnimationName = "Run"; }

    engine::Ref<engine::GameObject> hitParticles;
    engine::Ref<engine::LineRenderer> lineR;
};

class Tank : public OlderEnemy {
public:
    static EnemyState* const RUSHINGSTART_STATE;
    static EnemyState* const RUSHING_STATE;
    static EnemyState* const RUSHINGATTACK_STATE;

    using Enemy::CheckHit;
    void CheckHit() override {}
    void OnAttack() override;
    // Kills, the death clip, blood, the dead-body layer and "OnLoot"; also the spawner's report,
    // so that a spawner waiting on its enemies is not left waiting on a dead tank.
    void OnDead() override;
    // Computes a movement it does not use; only the walk clip is requested.
    void DoMove(float dt) override;
    bool Rush() { return false; }
    bool RushAttack() { return false; }

    engine::vec3 targetPosition{0.f};
    std::array<engine::vec3, 4> p{};
    bool startAttacking = false;
    float rushingInterval = 0.f;
    float rushingSpeed = 0.f;
    float rushingDamage = 0.f;
    float rushingAttackDamage = 0.f;
    float lastRushingTime = 0.f;
    std::string rndRushingAnimationName;
    engine::vec3 rushingTarget{0.f};
    bool rushingCollided = false;
    bool rushingAttacked = false;
    engine::vec3 lastMove{0.f};  // the unused movement of the last DoMove

private:
    bool deathReported_ = false;
};

// Carries the tank's fields; every operation the tank replaces, the hunter replaces again.
class Hunter : public Tank {
public:
    static EnemyState* const JUMP_STATE;
    static EnemyState* const LOOKAROUND_STATE;
    // Seconds a look-around lasts.
    static constexpr float kLookAroundTime = 2.f;

    using Enemy::CheckHit;
    // Whether the next attack may be made, worked out and handed to nobody.
    void CheckHit() override;
    void OnAttack() override;
    void OnDead() override {}
    EnemyState* EnterSpecialState(float dt) override;
    void DoMove(float dt) override;
    // The base step; a dead hunter's fall speed is ten times gravity.
    void DoLogic(float dt) override;

    bool ReadyForJump() const { return false; }
    void StartJump() {}
    bool LookAroundTimOut() const;
    bool JumpEnded() const { return jumpended; }
    bool Jump(float dt);

    engine::vec3 speed{0.f};
    bool jumpended = false;
    float lookAroundStartTime = 0.f;
};

}  // namespace Rotmarch
