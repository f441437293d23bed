/*
 * Each frame the agent component measures the straight-line distance to the scene's character.
 * Within sight range it steers there and strikes when close enough; otherwise it picks a new
 * wander target once the last one is reached. A strike sets a flag that a delayed call clears,
 * which spaces the strikes out. The monster component takes no part in movement: its death call
 * switches the agent component off, halts the navigation agent and schedules the object's removal.
 */
#include "enemies/VexMonster.h"

#include "battle/GameScene.h"
#include "battle/Player.h"
#include "core/GameApp.h"
#include "engine/anim/Animator.h"
#include "engine/core/Debug.h"
#include "engine/core/FieldTraits.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Str.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/CharacterController.h"

namespace Rotmarch {

ENGINE_REGISTER_COMPONENT(AIMoveUseNavigationAgent)
ENGINE_REGISTER_COMPONENT(VexMonster)

void AIMoveUseNavigationAgent::Describe(engine::Describer& d) {
    engine::Component::Describe(d);
    // Update passes this same name to Invoke, so the two strings must stay alike.
    d.Method("ChangeState", &AIMoveUseNavigationAgent::ChangeState);
}

void AIMoveUseNavigationAgent::Awake() {
    canMove = true;
    isAttacked = false;
    agent = gameObject()->GetComponent<engine::NavMeshAgent>();
}

void AIMoveUseNavigationAgent::Start() {
    InitAgentPos();
}

engine::CharacterController* AIMoveUseNavigationAgent::Character() {
    // Looked up again while there is none (a character may come later), kept once found.
    if (!_character) _character = engine::FindObjectOfType<engine::CharacterController>();
    return _character.get();
}

void AIMoveUseNavigationAgent::InitAgentPos() {
    if (!agent) {
        engine::Debug::LogError(engine::Str("AIMoveUseNavigationAgent on \"", gameObject()->name(),
                                            "\": no navigation agent; the monster stands still"));
        return;
    }
    // An agent off the mesh is moved to the nearest walkable point; if there is none within 5
    // units, the warp gets the unchanged position.
    if (!agent->isOnNavMesh()) agent->Warp(FindClosePosOnNavmesh(transform()->position()));
}

engine::vec3 AIMoveUseNavigationAgent::FindClosePosOnNavmesh(engine::vec3 pos) const {
    const int area = engine::NavMesh::GetAreaFromName("Walkable");
    engine::NavMeshHit hit;
    // The area is an index while the query wants a bit mask: index 3 becomes 8. The range check
    // comes first because shifting by a negative index is undefined.
    if (area >= 0 && engine::NavMesh::SamplePosition(pos, hit, 5.f, 1 << area)) return hit.position;
    return pos;
}

engine::vec3 AIMoveUseNavigationAgent::FindPosByRandom(const engine::Transform* t) const {
    engine::vec3 p = t->position();
    p.x += static_cast<float>(engine::Random::Range(-3, 3));
    p.z += static_cast<float>(engine::Random::Range(-3, 3));
    return p;
}

void AIMoveUseNavigationAgent::AgentMoveDestination() {
    if (agent) agent->SetDestination(FindClosePosOnNavmesh(FindPosByRandom(agent->transform())));
}

void AIMoveUseNavigationAgent::MovePos(engine::vec3 pos) {
    if (agent) agent->SetDestination(pos);
}

bool AIMoveUseNavigationAgent::IsReached() const {
    return agent && agent->remainingDistance() < agent->stoppingDistance;
}

bool AIMoveUseNavigationAgent::CheckSeePlayer() {
    engine::CharacterController* c = Character();
    if (!c) return false;
    return glm::length(c->transform()->position() - transform()->position()) <= kSightRange;
}

void AIMoveUseNavigationAgent::Update() {
    // Dead() clears canMove, so a dying monster neither strikes nor picks new targets during its
    // last seconds.
    if (!canMove || !agent) return;
    if (CheckSeePlayer()) {
        const engine::vec3 target = Character()->transform()->position();
        agent->SetDestination(target);
        // The chase goes on during the pause; only the strike is held back. A strike at second 10
        // blocks the next one until ChangeState runs at about second 13.
        if (!isAttacked && glm::length(target - transform()->position()) <= kAttackRange) {
            isAttacked = true;
            if (auto* anim = gameObject()->GetComponent<engine::Animator>()) anim->SetTrigger("Attack");
            engine::Debug::LogError("怪物释放攻击动画");
            GameScene* scene = GameApp::GetInstance().GetGameScene();
            if (Player* p = scene ? scene->GetPlayer() : nullptr) p->OnHit(kAttackDamage);
            Invoke("ChangeState", kAttackPause);
        }
    } else if (IsReached()) {
        engine::Debug::Log("ai到达目的地,更换新的目的地");
        AgentMoveDestination();
    }
}

void VexMonster::Describe(engine::Describer& d) {
    engine::Component::Describe(d);
}

void VexMonster::Awake() {
    _animator = gameObject()->GetComponent<engine::Animator>();
}

void VexMonster::Dead() {
    if (dead) return;  // the aim test reports it every frame it stays in the crosshair
    dead = true;
    if (auto* ai = gameObject()->GetComponent<AIMoveUseNavigationAgent>()) ai->SetCanMove(false);
    // Clearing canMove only prevents new destinations; the agent would still walk to its last one.
    if (auto* nav = gameObject()->GetComponent<engine::NavMeshAgent>()) nav->SetIsStopped(true);
    if (_animator) _animator->SetTrigger("Dead");
    engine::Destroy(gameObject(), 2.f);
}

}  // namespace Rotmarch
