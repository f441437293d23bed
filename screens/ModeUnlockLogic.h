#pragma once
// The new-mode mark of a mode shown outside the level screen: a flag of 1 under the mode's key
// shows the mark and goes back to 0, without a notice. Whichever reader runs first takes the flag.
#include "core/GameMode.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class GameObject;
}

namespace Rotmarch {

class ModeUnlockLogic : public engine::Component {
    ENGINE_COMPONENT(ModeUnlockLogic)
public:
    static void Describe(engine::Describer& d);

    GameMode mode = GameMode::NORMAL;
    engine::Ref<engine::GameObject> imageNew;

    void Awake() override;
};

}  // namespace Rotmarch
