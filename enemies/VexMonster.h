#pragma once
// A self-contained monster for trying out navigation agents: it wanders, chases the player's
// character within 15 m and strikes within 1.5 m (AIMoveUseNavigationAgent), and dies when shot
// (VexMonster). It is not one of the battle's enemies and counts toward nothing.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class Animator;
class CharacterController;
class NavMeshAgent;
class Transform;
}  // namespace engine

namespace Rotmarch {

class AIMoveUseNavigationAgent : public engine::Component {
    ENGINE_COMPONENT(AIMoveUseNavigationAgent)
public:
    static void Describe(engine::Describer& d);

    static constexpr float kSightRange = 15.f;
    static constexpr float kAttackRange = 1.5f;
    static constexpr float kAttackDamage = 10.f;
    static constexpr float kAttackPause = 3.f;

    bool CanMove() const { return canMove; }
    void SetCanMove(bool v) { canMove = v; }
    // The first character controller of the scene (the player's), kept once found; null while the
    // scene has none (the monster then only wanders).
    engine::CharacterController* Character();

    void InitAgentPos();
    engine::vec3 FindClosePosOnNavmesh(engine::vec3 pos) const;
    engine::vec3 FindPosByRandom(const engine::Transform* t) const;
    void AgentMoveDestination();
    void MovePos(engine::vec3 pos);
    bool IsReached() const;
    bool CheckSeePlayer();
    void ChangeState() { isAttacked = false; }

    void Awake() override;
    void Start() override;
    void Update() override;

    engine::Ref<engine::NavMeshAgent> agent;
    bool isSeePlayer = false;  // not used
    bool isAttacked = false;

private:
    bool canMove = true;
    engine::Ref<engine::CharacterController> _character;
};

class VexMonster : public engine::Component {
    ENGINE_COMPONENT(VexMonster)
public:
    static void Describe(engine::Describer& d);
    // The name part that marks the monster's colliders for the weapons' aim test.
    static constexpr std::string_view kColliderName = "怪物-预制体";

    void Awake() override;
    // Stops the monster at once, plays its death and removes it 2 s later.
    void Dead();
    bool IsDead() const { return dead; }

    engine::Ref<engine::Animator> _animator;

private:
    bool dead = false;
};

}  // namespace Rotmarch
