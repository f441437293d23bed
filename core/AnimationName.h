/*
 * Keeps the player's and the enemies' clip names as compile-time constants, so that code refers to
 * a clip by its role and not by its literal text. Each text has to match a clip in the model's
 * animation set exactly, including case and digits.
 */
#pragma once
// Clip names as the character models' animation sets name them.
#include <string_view>

namespace Rotmarch {

class AnimationName {
public:
    // The class only groups constants and cannot be instantiated.
    AnimationName() = delete;

    // The same text as ENEMY_IDLE; the prefix tells whose clip is meant, so equal texts do not
    // make the constants interchangeable.
    static constexpr std::string_view PLAYER_IDLE = "Idle01";
    static constexpr std::string_view PLAYER_RUN = "Run01";
    static constexpr std::string_view PLAYER_SHOT = "Shoot01";
    static constexpr std::string_view PLAYER_SHOT02 = "Shoot02";
    static constexpr std::string_view PLAYER_RUNFIRE = "RunShoot01";
    static constexpr std::string_view PLAYER_RUNFIRE02 = "RunShoot02";
    static constexpr std::string_view PLAYER_RUN02 = "Run02";
    static constexpr std::string_view PLAYER_GOTHIT = "Damage01";
    // Ends in a single digit, unlike ENEMY_DEATH1 with "Death01".
    static constexpr std::string_view PLAYER_DEATH = "Death0";
    static constexpr std::string_view PLAYER_STANDBY = "Standby03";
    static constexpr std::string_view SHOTGUN_RELOAD = "Reload";

    static constexpr std::string_view ENEMY_IDLE = "Idle01";
    // Carries no number, and the numbered run clips below use "Forward", so their names cannot be
    // built from this one.
    static constexpr std::string_view ENEMY_RUN = "Run";
    static constexpr std::string_view ENEMY_RUN01 = "Forward01";
    static constexpr std::string_view ENEMY_RUN02 = "Forward02";
    static constexpr std::string_view ENEMY_RUN03 = "Forward03";
    // Shares its text with PLAYER_RUN02.
    static constexpr std::string_view ENEMY_PATROL = "Run02";
    static constexpr std::string_view ENEMY_DEATH1 = "Death01";
    static constexpr std::string_view ENEMY_DEATH2 = "Death02";
    static constexpr std::string_view ENEMY_WAIT = "Wait";
    static constexpr std::string_view ENEMY_COMEOUT = "ComeOut";
    static constexpr std::string_view ENEMY_WAKEUP = "WakeUp";
    static constexpr std::string_view ENEMY_ATTACK = "Attack01";
    static constexpr std::string_view ENEMY_GOTHIT = "Damage";
    // A rush is split into three clips, numbered in playing order: start, rushing, end.
    static constexpr std::string_view ENEMY_RUSHINGSTART = "Rush01";
    static constexpr std::string_view ENEMY_RUSHING = "Rush02";
    static constexpr std::string_view ENEMY_RUSHINGEND = "Rush03";
    static constexpr std::string_view ENEMY_JUMPSTART = "JumpStart01";
    static constexpr std::string_view ENEMY_JUMPING = "JumpIdle01";
    static constexpr std::string_view ENEMY_JUMPGEND = "JumpEnd01";
};

}  // namespace Rotmarch
