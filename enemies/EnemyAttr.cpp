/*
 * Publishes the tuning fields of EnemyAttr to the engine under string names, so that values set on
 * a template can reach the component. It holds no logic: the enemy reads the fields directly.
 */
#include "enemies/EnemyAttr.h"

#include "engine/core/FieldTraits.h"

namespace Rotmarch {

ENGINE_REGISTER_COMPONENT(EnemyAttr)

void EnemyAttr::Describe(engine::Describer& d) {
    engine::Component::Describe(d);
    // The string is the key for the stored value, so it must keep its exact spelling, leading
    // underscore included, even if the member is renamed.
    d.Field("_hp", &EnemyAttr::_hp);
    d.Field("_damage", &EnemyAttr::_damage);
    d.Field("_attackRate", &EnemyAttr::_attackRate);
    d.Field("_walkSpeed", &EnemyAttr::_walkSpeed);
    d.Field("_attackRange", &EnemyAttr::_attackRange);
    d.Field("_score", &EnemyAttr::_score);
    // A separate key from _score; the two differ only by the underscore and must not be merged.
    d.Field("score", &EnemyAttr::score);
    d.Field("_lootCash", &EnemyAttr::_lootCash);
    d.Field("drawPath", &EnemyAttr::drawPath);
    // From here some entries are references to scene objects, which can be empty, unlike the plain
    // numbers.
    d.Field("leftHandCollider", &EnemyAttr::leftHandCollider);
    d.Field("rightHandCollider", &EnemyAttr::rightHandCollider);
    d.Field("headCollider", &EnemyAttr::headCollider);
    d.Field("headObject", &EnemyAttr::headObject);
    d.Field("_headBloodParticle", &EnemyAttr::_headBloodParticle);
    d.Field("_angeryPercent", &EnemyAttr::_angeryPercent);
    d.Field("_angeryProbability", &EnemyAttr::_angeryProbability);
    d.Field("_angeryWalkSpeed", &EnemyAttr::_angeryWalkSpeed);
    d.Field("_angeryAniSpeed", &EnemyAttr::_angeryAniSpeed);
    d.Field("hurtAniNum", &EnemyAttr::hurtAniNum);
    d.Field("deadAniNum", &EnemyAttr::deadAniNum);
    d.Field("attackAniNum", &EnemyAttr::attackAniNum);
    d.Field("walkAniNum", &EnemyAttr::walkAniNum);
    d.Field("bodyRadius", &EnemyAttr::bodyRadius);
    d.Field("upMesh", &EnemyAttr::upMesh);
    d.Field("particleEffect", &EnemyAttr::particleEffect);
    d.Field("attackRadius", &EnemyAttr::attackRadius);
    d.Field("jerrican", &EnemyAttr::jerrican);
}

}  // namespace Rotmarch
