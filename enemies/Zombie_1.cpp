/*
 * Melee behaviour on top of Enemy: Init takes the hand colliders from the object's EnemyAttr,
 * OnAttack starts a swing, CheckHit damages the target if the chosen hand overlaps it, and DoLogic
 * polls the shout timer that Init sets up.
 */
#include "enemies/Zombie_1.h"

#include "battle/EnemyTarget.h"
#include "core/TimerManager.h"
#include "core/TimerName.h"
#include "enemies/EnemyAttr.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"

namespace Rotmarch {

void Zombie_1::Init(engine::GameObject* obj, EnemyState* firstState, int aniID, float bloodPercent,
                    float probability) {
    Enemy::Init(obj, firstState, aniID, bloodPercent, probability);
    // Without an object or an EnemyAttr the hand colliders keep their former values; CheckHit
    // gives up on a null one.
    if (EnemyAttr* attr = obj ? obj->GetComponent<EnemyAttr>() : nullptr) {
        leftHandCollider = attr->leftHandCollider;
        rightHandCollider = attr->rightHandCollider;
    }
    lastTarget = engine::vec3(0.f);
    // One shout timer for the whole crowd, ready at once.
    TimerManager::GetInstance().SetTimer(TimerName::ZOMBIE_AUDIO, kShoutInterval, true);
}

void Zombie_1::OnAttack() {
    Enemy::OnAttack();
    SetAnimation(E_ANIMATION::ATTACK);
    attacked = false;
    lastAttackTime = engine::Time::time();
}

// Each hand event of the clip is one chance: a swing that misses does nothing.
void Zombie_1::CheckHit(bool isLeftHand) {
    if (!target) return;
    engine::Collider* targetCollider = target->GetCollider();
    engine::Collider* hand = isLeftHand ? leftHandCollider.get() : rightHandCollider.get();
    if (!targetCollider || !hand) return;
    if (hand->bounds().Intersects(targetCollider->bounds())) {
        // The attacked flag is set here but not tested, so a swing whose left and right events
        // both overlap the target deals attackDamage twice.
        target->OnHit(attackDamage);
        attacked = true;
    }
}

void Zombie_1::DoLogic(float dt) {
    Enemy::DoLogic(dt);
    TimerManager& timers = TimerManager::GetInstance();
    if (timers.Ready(TimerName::ZOMBIE_AUDIO)) {
        if (audio) audio->PlayAudio("Shout");
        timers.Do(TimerName::ZOMBIE_AUDIO);
    }
}

}  // namespace Rotmarch
