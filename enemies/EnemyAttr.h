#pragma once
// The tuning values of one enemy kind, set on its template. The enemy copies what it needs when it
// is set up on a pooled object; nothing here changes at run time.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"

namespace Rotmarch {

class EnemyAttr : public engine::Component {
    ENGINE_COMPONENT(EnemyAttr)
public:
    static void Describe(engine::Describer& d);

    // Hit points come from the level table; this one is kept for the template only.
    float _hp = 0.f;
    float _damage = 0.f;         // one melee hit, the blast, the thrown can
    float _attackRate = 0.f;     // seconds between attacks
    float _walkSpeed = 0.f;      // walking speed and the nav agent's speed
    float _attackRange = 0.05f;  // unused: the attack range is fixed
    int _score = 0;              // unused: see score
    int score = 0;
    float _lootCash = 0.f;
    bool drawPath = false;

    engine::Ref<engine::Collider> leftHandCollider;
    engine::Ref<engine::Collider> rightHandCollider;
    engine::Ref<engine::Collider> headCollider;
    engine::Ref<engine::GameObject> headObject;
    engine::Ref<engine::GameObject> _headBloodParticle;

    // Rage: the threshold and chance come from the spawn record, the speeds from here.
    float _angeryPercent = 0.f;
    float _angeryProbability = 0.f;
    float _angeryWalkSpeed = 0.f;
    float _angeryAniSpeed = 0.f;

    // Number of animation variants of each action (the controller picks by the *ID integers).
    int hurtAniNum = 0;
    int deadAniNum = 0;
    int attackAniNum = 0;
    int walkAniNum = 0;

    float bodyRadius = 0.f;

    // Self-destructing kind: the body hidden by the blast and the blast effect shown by it.
    engine::Ref<engine::GameObject> upMesh;
    engine::Ref<engine::GameObject> particleEffect;

    // Thrower: throw range and the mount point of the carried can.
    float attackRadius = 10.f;
    engine::Ref<engine::GameObject> jerrican;
};

}  // namespace Rotmarch
