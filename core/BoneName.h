/*
 * Holds fixed transform paths for reaching hands, heads and the gun on a character's skeleton. Two
 * naming schemes occur, Bip01 and Bip001, and a path resolves only on a rig that uses the same
 * one.
 */
#pragma once
// Paths below a character's root, as the rigs name their bones.
#include <string_view>

namespace Rotmarch {

class BoneName {
public:
    BoneName() = delete;

    // The pieces join into one literal. The break falls inside a bone's name, so the space before
    // the closing quote belongs to "Bip01 R Forearm".
    static constexpr std::string_view RIGHT_HAND_PATH =
        "Bip01/Bip01 Pelvis/Bip01 Spine/Bip01 Spine1/Bip01 Neck/Bip01 R Clavicle/Bip01 R UpperArm/Bip01 R "
        "Forearm/Bip01 R Hand";
    // Unlike the others, this starts one level higher, at Model, and ends at the Gun object under
    // the right hand.
    static constexpr std::string_view WEAPON_PATH =
        "Model/Bip001/Bip001 Pelvis/Bip001 Spine/Bip001 Spine1/Bip001 Neck/Bip001 R Clavicle/Bip001 R "
        "UpperArm/Bip001 R Forearm/Bip001 R Hand/Gun";
    static constexpr std::string_view ENEMY_AIMED_PATH =
        "Bip01/Bip01 Pelvis/Bip01 Spine/Bip01 Spine1/Bip01 Neck/Bip01 Head";
    static constexpr std::string_view ENEMY_HAND =
        "Bip01/Bip01 Pelvis/Bip01 Spine/Bip01 Spine1/Bip01 Neck/Bip01 R Clavicle/Bip01 R UpperArm/Bip01 R "
        "Forearm/Bip01 R Hand";
    static constexpr std::string_view ENEMY_LEFTHAND =
        "Bip01/Bip01 Pelvis/Bip01 Spine/Bip01 Spine1/Bip01 Neck/Bip01 L Clavicle/Bip01 L UpperArm/Bip01 L "
        "Forearm/Bip01 L Hand";
    static constexpr std::string_view ENEMY_BODY = "Bip01";
    static constexpr std::string_view ENEMY_HEAD_PATH_NAN =
        "Bip001/Bip001 Pelvis/Bip001 Spine/Bip001 Spine1/Bip001 Neck/Bip001 Head";
};

}  // namespace Rotmarch
