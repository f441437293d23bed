#pragma once
// One state of the player's behaviour. The states hold no per-player data: one shared instance of
// each (Player::IDLE_STATE ...) serves every battle of the process.
namespace Rotmarch {

class Player;

class PlayerState {
public:
    virtual ~PlayerState() = default;
    // The per-frame step: reads the input, moves the character and picks the next state.
    virtual void NextState(Player& player, float deltaTime);
    // After Player::OnHit lowered the hit points: death, or the got-hit reaction when the last one
    // is more than half a second ago.
    virtual void OnHit(Player& player, float damage);
};

}  // namespace Rotmarch
