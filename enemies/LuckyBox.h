#pragma once
// The lucky box an endless wave may place: shown on the radar while it stands, and touched by the
// player it gives its buff and is gone.
#include "battle/BuffType.h"
#include "engine/core/Component.h"

namespace engine {
class Collider;
}

namespace Rotmarch {

class Player;

class LuckyBox : public engine::Component {
    ENGINE_COMPONENT(LuckyBox)
public:
    static void Describe(engine::Describer& d);

    BuffType bType = BuffType::NONE;
    Player* player = nullptr;  // the battle's player when the box was made

    void Awake() override;
    void Update() override;
    void OnTriggerEnter(engine::Collider* other) override;

private:
    // The kept player while it is still the current battle's.
    Player* CurrentPlayer() const;
    bool taken_ = false;
};

}  // namespace Rotmarch
