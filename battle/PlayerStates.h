#pragma once
// The eight shared player states (see Player::IDLE_STATE ...).
#include "battle/PlayerState.h"

namespace Rotmarch {

class PlayerIdleState : public PlayerState {
public:
    void NextState(Player& player, float deltaTime) override;
};

class PlayerRunState : public PlayerState {
public:
    void NextState(Player& player, float deltaTime) override;
};

// Shooting in place: the character does not move.
class PlayerShootState : public PlayerState {
public:
    void NextState(Player& player, float deltaTime) override;
};

// Moves at 0.8 of the walking speed.
class PlayerRunAndShootState : public PlayerState {
public:
    void NextState(Player& player, float deltaTime) override;
};

// Lasts one frame of logic, then idle.
class PlayerGotHitState : public PlayerState {
public:
    void NextState(Player& player, float deltaTime) override;
};

// Left only through Player::DoRevive; ignores hits and input.
class PlayerDeadState : public PlayerState {
public:
    void NextState(Player& player, float deltaTime) override;
    void OnHit(Player& player, float damage) override;
};

// Reading input and moving, with no transition of their own.
class PlayerChargerState : public PlayerState {
public:
    void NextState(Player& player, float deltaTime) override;
};

class PlayerChangeGunState : public PlayerState {
public:
    void NextState(Player& player, float deltaTime) override;
};

}  // namespace Rotmarch
