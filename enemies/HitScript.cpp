#include "enemies/HitScript.h"

#include "enemies/LevelCtrl.h"
#include "engine/core/Debug.h"
#include "engine/core/FieldTraits.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"

namespace Rotmarch {

ENGINE_REGISTER_COMPONENT(HitScript)

void HitScript::Describe(engine::Describer& d) {
    engine::Component::Describe(d);
}

void HitScript::OnTriggerEnter(engine::Collider* other) {
    if (!other || !other->gameObject() || other->gameObject()->name() != "Player") return;
    // The objective keeps the one-win rule; without one the exit still wins, guarded by the state.
    engine::GameObject* ctrlObject = engine::GameObject::Find("LevelCtrl");
    if (LevelCtrl* ctrl = ctrlObject ? ctrlObject->GetComponent<LevelCtrl>() : nullptr) {
        ctrl->Win();
    } else {
        LevelCtrl::WinBattle();
    }
}

}  // namespace Rotmarch
