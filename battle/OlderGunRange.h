#pragma once
// The weapons range of the older gun kinds: at the start it makes one gun of each kind from their
// test configuration and puts the first in the player's hand; the keys 1-6 change the gun. The
// sniper's lock-on runs every frame while it is held.
#include <memory>
#include <vector>

#include "engine/core/Component.h"

namespace Rotmarch {

class GameConfig;
class Weapon;

class OlderGunRange : public engine::Component {
    ENGINE_COMPONENT(OlderGunRange)
public:
    static void Describe(engine::Describer& d);

    void Start() override;
    void Update() override;
    // Puts gun `index` (0-5: sniper, laser, machine gun, rocket launcher, saw, grenade rifle) in hand.
    void Hold(int index);
    Weapon* Gun(int index) const;

private:
    std::vector<std::shared_ptr<Weapon>> guns;
    bool started = false;
};

}  // namespace Rotmarch
