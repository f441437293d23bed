#include "enemies/Zombie_Boomer.h"

#include "battle/EnemyTarget.h"
#include "core/EnemyAnimatorParameter.h"
#include "enemies/EnemyAttr.h"
#include "enemies/Blast.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace Rotmarch {

void Zombie_Boomer::Init(engine::GameObject* obj, EnemyState* firstState, int aniID, float bloodPercent,
                         float probability) {
    Enemy::Init(obj, firstState, aniID, bloodPercent, probability);
    if (EnemyAttr* attr = obj ? obj->GetComponent<EnemyAttr>() : nullptr) {
        upMesh = attr->upMesh;
        particleEffect = attr->particleEffect;
    }
    // The pooled object may have blown up in an earlier life.
    if (upMesh) upMesh->SetActive(true);
    if (particleEffect) particleEffect->SetActive(false);
}

void Zombie_Boomer::OnAttack() {
    Enemy::OnAttack();
    SetAnimation(E_ANIMATION::ATTACK);
    lastAttackTime = engine::Time::time();
}

// The blast. The boomer is inside it too: it takes its own hit points and the attack state's next
// step finds it dead.
void Zombie_Boomer::CheckHit() {
    if (upMesh) upMesh->SetActive(false);
    if (particleEffect) particleEffect->SetActive(true);
    if (target && SqrDistanceFromPlayer() < kBlastSqrRadius) target->OnHit(attackDamage);
    BlastEnemies(GetPosition(), kBlastSqrRadius);
}

// No rage and no flinch: it keeps coming under fire. A hit only wakes it from waiting.
void Zombie_Boomer::OnHit(DamageProperty& dp, WeaponType weaponType, engine::vec3 pos) {
    TakeShot(dp, weaponType, pos);
    if (state == WAIT_STATE) state->OnHit(*this);
    if (animator) animator->SetFloat(EnemyAnimatorParameter::hp, hp);
    MarkPlayerHit();
    if (audio) audio->PlayAudio("Hurt");
}

EnemyState* Zombie_Boomer::EnterSpecialState(float) {
    deadTime = engine::Time::time();
    return DEAD_STATE;
}

}  // namespace Rotmarch
