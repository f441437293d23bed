/*
 * Runs the player's per-frame behaviour as a state machine whose shared state objects are
 * published through the Player constants. A typical step reads the input into an InputInfo, moves
 * the character with it and then may ask the player to switch state. Idle and run decide from that
 * input, while the two shooting states decide from the player's own moving and shooting flags once
 * the input has been processed. Got-hit passes straight on to idle; the dead, charger and
 * change-gun steps make no transition, so they last until other code sets a state.
 */
#include "battle/PlayerStates.h"

#include "battle/BaseCameraScript.h"
#include "battle/InputController.h"
#include "battle/InputInfo.h"
#include "battle/Player.h"
#include "battle/Weapon.h"

namespace Rotmarch {

namespace {

// Constant-initialised (no data, no user constructors), so the pointers below are valid before
// any dynamic initialisation runs.
PlayerIdleState idleState;
PlayerRunState runState;
PlayerShootState shootState;
PlayerRunAndShootState runShootState;
PlayerGotHitState gotHitState;
PlayerDeadState deadState;
PlayerChargerState chargerState;
PlayerChangeGunState changeGunState;

constexpr float kRunShootSpeedFactor = 0.8f;

// Without a controller a default InputInfo comes back, so the callers need no null check of their
// own.
InputInfo ReadInput(Player& player, float deltaTime) {
    InputInfo info;
    if (InputController* input = player.InputController()) input->ProcessInput(deltaTime, info);
    return info;
}

// The y part of the move carries the gravity term and does not count as moving.
bool Moving(const InputInfo& info) {
    return info.moveDirection.x != 0.f || info.moveDirection.z != 0.f;
}

// Scaling by deltaTime keeps the pace independent of the frame rate. With a walking speed of 5, a
// step of 0.5 s and a factor of 0.8, a direction of length 1 asks for a move of 2 units.
void MoveBy(Player& player, const InputInfo& info, float deltaTime, float factor = 1.f) {
    player.Move(info.moveDirection * player.WalkSpeed() * deltaTime * factor);
}

// The shooting states follow moving and shooting: run, idle, run-and-shoot or shoot; `current`
// is the caller's own state, which is kept rather than entered again.
void FollowMoveAndShoot(Player& player, const PlayerState* current) {
    const bool moving = player.IsMoving();
    const bool shooting = player.isShooting();
    PlayerState* next = moving ? (shooting ? Player::RUNSHOOT_STATE : Player::RUN_STATE)
                               : (shooting ? Player::SHOOT_STATE : Player::IDLE_STATE);
    if (next != current) player.SetState(next);
}

bool Reloading(const Player& player) {
    return player.GetWeapon() && player.GetWeapon()->IsReload;
}

// Input, the camera's zoom-out when not firing, the saw's animation name, the move.
InputInfo IdleOrRunStep(Player& player, float deltaTime) {
    InputInfo info = ReadInput(player, deltaTime);
    if (!info.fire)
        if (BaseCameraScript* camera = player.GetGameCamera()) camera->ZoomOut(deltaTime);
    player.ResetSawAnimation();
    MoveBy(player, info, deltaTime);
    return info;
}

}  // namespace

// With one object behind each constant, a state can be recognised by comparing pointers, as
// FollowMoveAndShoot does.
PlayerState* const Player::IDLE_STATE = &idleState;
PlayerState* const Player::RUN_STATE = &runState;
PlayerState* const Player::SHOOT_STATE = &shootState;
PlayerState* const Player::RUNSHOOT_STATE = &runShootState;
PlayerState* const Player::GOTHIT_STATE = &gotHitState;
PlayerState* const Player::DEAD_STATE = &deadState;
PlayerState* const Player::CHARGER_STATE = &chargerState;
PlayerState* const Player::CHANGEGUN_STATE = &changeGunState;

void PlayerIdleState::NextState(Player& player, float deltaTime) {
    const InputInfo info = IdleOrRunStep(player, deltaTime);
    const bool moving = Moving(info);
    // Fire held while standing still during a reload matches neither branch, so the player stays
    // idle until the reload ends or he starts to move. Firing on the move goes to run-and-shoot
    // without a reload test.
    if (info.fire && !Reloading(player) && !moving)
        player.SetState(Player::SHOOT_STATE);
    else if (moving)
        player.SetState(info.fire ? Player::RUNSHOOT_STATE : Player::RUN_STATE);
}

void PlayerRunState::NextState(Player& player, float deltaTime) {
    const InputInfo info = IdleOrRunStep(player, deltaTime);
    const bool moving = Moving(info);
    // Moving with fire held but no weapon or no bullets changes nothing: the player keeps running
    // at full speed.
    if (info.fire && moving) {
        Weapon* weapon = player.GetWeapon();
        if (weapon && weapon->HaveBullets()) player.SetState(Player::RUNSHOOT_STATE);
    } else if (info.fire) {
        // Standing still with fire held during a reload goes to idle, whose own step starts the
        // shooting once IsReload is false.
        player.SetState(Reloading(player) ? Player::IDLE_STATE : Player::SHOOT_STATE);
    } else if (!moving) {
        player.SetState(Player::IDLE_STATE);
    }
}

void PlayerShootState::NextState(Player& player, float deltaTime) {
    // The result is dropped because this state does not move the character, but the call still
    // lets the controller process the frame's input.
    ReadInput(player, deltaTime);
    FollowMoveAndShoot(player, Player::SHOOT_STATE);
}

void PlayerRunAndShootState::NextState(Player& player, float deltaTime) {
    const InputInfo info = ReadInput(player, deltaTime);
    MoveBy(player, info, deltaTime, kRunShootSpeedFactor);
    FollowMoveAndShoot(player, Player::RUNSHOOT_STATE);
}

void PlayerGotHitState::NextState(Player& player, float) {
    player.SetState(Player::IDLE_STATE);
}

void PlayerDeadState::NextState(Player& player, float deltaTime) {
    if (BaseCameraScript* camera = player.GetGameCamera()) camera->ZoomOut(deltaTime);
}

// The base version calls OnDead at each hit that finds no hit points left, so this empty override
// keeps a dead player from dying again.
void PlayerDeadState::OnHit(Player&, float) {}

// Moves at the full walking speed and ignores the fire input, as the change-gun step below does.
void PlayerChargerState::NextState(Player& player, float deltaTime) {
    const InputInfo info = ReadInput(player, deltaTime);
    MoveBy(player, info, deltaTime);
}

void PlayerChangeGunState::NextState(Player& player, float deltaTime) {
    const InputInfo info = ReadInput(player, deltaTime);
    MoveBy(player, info, deltaTime);
}

}  // namespace Rotmarch
