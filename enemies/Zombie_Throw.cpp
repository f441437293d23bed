#include "enemies/Zombie_Throw.h"

#include <cmath>

#include "battle/EnemyTarget.h"
#include "core/EnemyAnimatorParameter.h"
#include "core/PhysicsLayer.h"
#include "core/ResourceConfigScript.h"
#include "enemies/EnemyAttr.h"
#include "enemies/WoodBoxScript.h"
#include "engine/anim/Animator.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"

namespace Rotmarch {

namespace {
constexpr float kCanKillDamage = 100000.f;  // the can blows up in the hands of a dying thrower
constexpr const char* kPlayerObjectName = "Player";
}  // namespace

Zombie_Throw::~Zombie_Throw() {
    // A can still in the hands of a pooled object must not call back into a gone thrower.
    if (woodBox && woodBox->bindEnemy == this) woodBox->SetBindEnemy(nullptr);
}

void Zombie_Throw::Init(engine::GameObject* obj, EnemyState* firstState, int aniID, float bloodPercent,
                        float probability) {
    Enemy::Init(obj, firstState, aniID, bloodPercent, probability);
    if (EnemyAttr* attr = obj ? obj->GetComponent<EnemyAttr>() : nullptr) {
        leftHandCollider = attr->leftHandCollider;
        rightHandCollider = attr->rightHandCollider;
        throwRadius = attr->attackRadius;
        jerricanRoot = attr->jerrican;
    }
    GetAJerrican();
    SetStateSpeical(true);
}

// The object's name: the enemy takes its own name only after Init.
std::string Zombie_Throw::Label() const {
    return enemyObject ? enemyObject->name() : name;
}

void Zombie_Throw::GetAJerrican() {
    if (!rConfig || !rConfig->enemyJerrican) {
        engine::Debug::LogError(engine::Str("Zombie_Throw ", Label(),
                                            ": the resource registry has no enemyJerrican template; no can"));
        return;
    }
    if (!jerricanRoot) {
        engine::Debug::LogError(
            engine::Str("Zombie_Throw ", Label(), ": the EnemyAttr has no jerrican mount point; no can"));
        return;
    }
    engine::Transform* mount = jerricanRoot->transform();
    // A can left on the mount by an earlier life of this pooled object goes first.
    for (WoodBoxScript* old : jerricanRoot->GetComponentsInChildren<WoodBoxScript>(true))
        engine::Destroy(old->gameObject());
    engine::GameObject* can = engine::Instantiate(rConfig->enemyJerrican);
    if (!can) return;
    jerricanObject = can;
    woodBox = can->GetComponent<WoodBoxScript>();
    if (woodBox) {
        woodBox->SetBindEnemy(this);
    } else {
        engine::Debug::LogError(engine::Str("Zombie_Throw ", Label(), ": the enemyJerrican template '",
                                            rConfig->enemyJerrican.name(), "' has no WoodBoxScript"));
    }
    engine::Transform* t = can->transform();
    t->SetParent(mount, false);
    t->SetLocalPosition(engine::vec3(0.f));
    t->SetLocalRotation(engine::Quat::identity);
    t->SetLocalScale(engine::vec3(1.f));
}

void Zombie_Throw::SetStateSpeical(bool b) {
    isSpecial = b;
    if (animator) animator->SetBool("isSpecial", b);
}

bool Zombie_Throw::CouldEnterAttackState() {
    if (!isSpecial) return Enemy::CouldEnterAttackState();
    if (!target || !target->GetTransform() || !enemyTransform) return false;
    const float d = std::sqrt(SqrDistanceFromPlayer());
    if (!(d < throwRadius)) return false;
    const engine::vec3 from = GetPosition();
    const engine::vec3 to = target->GetTransform()->position();
    if (!(std::abs(from.y - to.y) < kMaxThrowHeightDifference)) return false;
    const engine::vec3 up(0.f, kSightHeight, 0.f);
    const engine::vec3 dir = (to + up) - (from + up);
    if (glm::dot(dir, dir) <= 0.f) return false;
    if (!engine::Physics::Raycast(from + up, glm::normalize(dir), rayhit, d, PhysicsLayer::THROW_SIGHT_MASK))
        return false;
    return rayhit.collider && rayhit.collider->gameObject()->name() == kPlayerObjectName;
}

void Zombie_Throw::CheckHit() {}

void Zombie_Throw::OnAttack() {
    Enemy::OnAttack();
    SetAnimation(E_ANIMATION::ATTACK);
    attacked = false;
    lastAttackTime = engine::Time::time();
}

// While carrying, the throw clip and the flinch clip are fixed; the variants are the melee ones.
void Zombie_Throw::RandomAttackAni() {
    if (!isSpecial) Enemy::RandomAttackAni();
}

void Zombie_Throw::RandomGotHitAni() {
    if (!isSpecial) Enemy::RandomGotHitAni();
}

void Zombie_Throw::OnSpecialEventFrame() {
    SetStateSpeical(false);
    if (!jerricanObject) return;
    jerricanObject->transform()->SetParent(nullptr, true);
    if (woodBox && !woodBox->exploded()) {
        // Once thrown the can is on its own: its blast no longer concerns this thrower.
        woodBox->SetBindEnemy(nullptr);
        if (target && target->GetTransform()) woodBox->InitBezier(target->GetTransform(), attackDamage);
    }
    jerricanObject = nullptr;
    woodBox = nullptr;
}

void Zombie_Throw::StateReactToHit() {
    // Carrying, it never flinches; a hit only wakes it.
    if (state && (!isSpecial || state == WAIT_STATE)) state->OnHit(*this);
}

void Zombie_Throw::OnHit(DamageProperty& dp, WeaponType weaponType, engine::vec3 pos) {
    TakeShot(dp, weaponType, pos);
    AfterThrowerHit();
}

void Zombie_Throw::OnHeadShoot(DamageProperty& dp, WeaponType weaponType, engine::vec3 pos) {
    TakeHeadShot(dp, weaponType, pos);
    AfterThrowerHit();
}

void Zombie_Throw::AfterThrowerHit() {
    StateReactToHit();
    if (animator) animator->SetFloat(EnemyAnimatorParameter::hp, hp);
    MarkPlayerHit();
    if (audio) audio->PlayAudio("Hurt");
}

void Zombie_Throw::OnDead() {
    if (!isSpecial) {
        Enemy::OnDead();
        return;
    }
    SetStateSpeical(false);
    WoodBoxScript* can = woodBox.get();
    jerricanObject = nullptr;
    woodBox = nullptr;
    // The can explodes where it stands. Its blast reaches this thrower too, whose hit reaction
    // then finds it dead and reports the death; otherwise it is reported here. Enemy::OnDead
    // reports once either way.
    if (can && !can->exploded()) can->OnHit(kCanKillDamage);
    if (state != DEAD_STATE) Enemy::OnDead();
}

}  // namespace Rotmarch
