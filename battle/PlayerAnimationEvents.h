#pragma once
// What the character's animation events reach on the player. The Player implements it and hands
// itself to the model's PlayerAnimatorEventListener when it sets up a battle; it must clear that
// field (or destroy the character) before it goes away, as the listener holds a plain pointer.
namespace Rotmarch {

class PlayerAnimationEvents {
public:
    virtual ~PlayerAnimationEvents() = default;
    // The shoot clip's fire frame (called with 0).
    virtual void Fire(float deltaTime) = 0;
    // The reload clip's end.
    virtual void PlayerChargeOver() = 0;
    // The change clip's key frame.
    virtual void DoChangeGun() = 0;
};

}  // namespace Rotmarch
