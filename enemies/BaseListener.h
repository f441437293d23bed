#pragma once
// Base of the behaviours on the enemy controllers' states. Each reports to the enemy bound to its
// animator when the state's animation starts or ends; the enemy binds itself at every set-up, so
// one pooled object's behaviours serve each enemy later made on it. Unbound, they do nothing.
#include "engine/anim/StateMachineBehaviour.h"

namespace Rotmarch {

class Enemy;

class BaseListener : public engine::StateMachineBehaviour {
    ENGINE_BEHAVIOUR(BaseListener)
public:
    static void Describe(engine::Describer& d);

    // Not owned: the enemy outlives its binding (it rebinds the next enemy on the same object).
    Enemy* enemy = nullptr;

    void SetEnemy(Enemy* target);
};

}  // namespace Rotmarch
