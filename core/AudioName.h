/*
 * Gives code one constant per sound name, to look sounds up in a character's table without
 * repeating the text.
 */
#pragma once
// Names of the sounds in a character's sound table.
#include <string_view>

namespace Rotmarch {

class AudioName {
public:
    AudioName() = delete;

    static constexpr std::string_view ATTACK = "Attack";
    static constexpr std::string_view SHOUT = "Shout";
    static constexpr std::string_view DEAD = "Dead";
    static constexpr std::string_view WALK = "Walk";
    static constexpr std::string_view SPECIAL = "Special";
    static constexpr std::string_view GETITEM = "GetItem";
    static constexpr std::string_view SWITCH = "Switch";
    static constexpr std::string_view HEARTBEAT = "HeartBeat";
    static constexpr std::string_view HURT = "Hurt";
    static constexpr std::string_view BOMB = "Bomb";
    // Written with a small s, unlike the inner capital of "HeartBeat".
    static constexpr std::string_view HEADSHOT = "Headshot";
    // The constant and its text are spelled differently; the text is what counts in a lookup.
    static constexpr std::string_view ANGERY = "Angry";
};

}  // namespace Rotmarch
