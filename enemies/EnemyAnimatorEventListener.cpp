/*
 * Passes animation clip events on to the enemy bound in the enemy field. Describe publishes the
 * handlers by name, the clips call them at their marked frames, and a forwarding handler tests the
 * pointer first, so an event with no enemy bound has no effect.
 */
#include "enemies/EnemyAnimatorEventListener.h"

#include "enemies/Enemy.h"
#include "engine/core/FieldTraits.h"

namespace Rotmarch {

ENGINE_REGISTER_COMPONENT(EnemyAnimatorEventListener)

void EnemyAnimatorEventListener::Describe(engine::Describer& d) {
    engine::Component::Describe(d);
    // The string is what a clip's event is matched against, so it must keep the spelling used in
    // the clips.
    d.Method("OnEnemyAttackFrameLeftHand", &EnemyAnimatorEventListener::OnEnemyAttackFrameLeftHand);
    d.Method("OnEnemyAttackFrameRightHand", &EnemyAnimatorEventListener::OnEnemyAttackFrameRightHand);
    d.Method("OnEnemyAttackFrame", &EnemyAnimatorEventListener::OnEnemyAttackFrame);
    d.Method("OnEnemySpecialEventFrame", &EnemyAnimatorEventListener::OnEnemySpecialEventFrame);
    d.Method("OnDeadAnimationOver", &EnemyAnimatorEventListener::OnDeadAnimationOver);
}

// Left and right share one Enemy method; true means the left hand.
void EnemyAnimatorEventListener::OnEnemyAttackFrameLeftHand() {
    if (enemy) enemy->OnAttackEventFrame(true);
}

void EnemyAnimatorEventListener::OnEnemyAttackFrameRightHand() {
    if (enemy) enemy->OnAttackEventFrame(false);
}

void EnemyAnimatorEventListener::OnEnemyAttackFrame() {
    if (enemy) enemy->OnAttackEventFrame();
}

void EnemyAnimatorEventListener::OnEnemySpecialEventFrame() {
    if (enemy) enemy->OnSpecialEventFrame();
}

// The death clips mark their end; nothing waits for it.
void EnemyAnimatorEventListener::OnDeadAnimationOver() {}

}  // namespace Rotmarch
