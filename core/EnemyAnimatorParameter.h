/*
 * Lists the parameter names used to drive enemy animation from code. They are matched as text, so
 * a constant and the name in the state machine must change together.
 */
#pragma once
// Parameters of the enemies' animation state machines.
#include <string_view>

namespace Rotmarch {

class EnemyAnimatorParameter {
public:
    EnemyAnimatorParameter() = delete;

    static constexpr std::string_view StartID = "StartID";
    static constexpr std::string_view WalkID = "WalkID";
    static constexpr std::string_view AttackID = "AttackID";
    static constexpr std::string_view HurtID = "HurtID";
    static constexpr std::string_view DieID = "DieID";
    static constexpr std::string_view ActionID = "ActionID";
    // The spelling is part of the key, as is the lower case of hp below.
    static constexpr std::string_view Angery = "Angery";
    static constexpr std::string_view hp = "hp";
    static constexpr std::string_view OnHurt = "OnHurt";
    static constexpr std::string_view OnAngery = "OnAngery";
    static constexpr std::string_view OnAttack = "OnAttack";
    static constexpr std::string_view OnDie = "OnDie";
};

}  // namespace Rotmarch
