#pragma once
// On the enemy's model next to its Animator: the clips' events call these methods by name at the
// marked frames (hand hits, the blast, the throw) and pass them on to the enemy. The enemy sets
// itself here at every set-up; until then every event is ignored.
#include "engine/core/Component.h"

namespace Rotmarch {

class Enemy;

class EnemyAnimatorEventListener : public engine::Component {
    ENGINE_COMPONENT(EnemyAnimatorEventListener)
public:
    static void Describe(engine::Describer& d);

    // Not owned; rebound by the next enemy set up on this pooled object.
    Enemy* enemy = nullptr;

    void OnEnemyAttackFrameLeftHand();
    void OnEnemyAttackFrameRightHand();
    void OnEnemyAttackFrame();
    void OnEnemySpecialEventFrame();
    void OnDeadAnimationOver();
};

}  // namespace Rotmarch
