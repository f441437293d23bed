#pragma once
// The 23 guns that have display models and sprites. The index is the position in the sprite and
// icon arrays; the weapon factory and the sprite lookup use the same order.
#include <array>
#include <string_view>

#include "core/WeaponType.h"

namespace Rotmarch {

struct IndexedGun {
    std::string_view name;  // configuration name of the gun
    WeaponType kind;        // the kind whose gun model knows the name
};

class GunIndex {
public:
    GunIndex() = delete;

    static constexpr int DBF = 0;
    static constexpr int DesertEagle = 1;
    static constexpr int M9 = 2;
    static constexpr int M629 = 3;
    static constexpr int M1911 = 4;
    static constexpr int P99 = 5;
    static constexpr int CAKRA = 6;
    static constexpr int FNSLP = 7;
    static constexpr int KelTecKSG = 8;
    static constexpr int SPAS12 = 9;
    static constexpr int UTS15 = 10;
    static constexpr int XMAS1300 = 11;
    static constexpr int AK47 = 12;
    static constexpr int AUG = 13;
    static constexpr int FAMAS = 14;
    static constexpr int G36 = 15;
    static constexpr int GHOST = 16;
    static constexpr int HK416 = 17;
    static constexpr int M4 = 18;
    static constexpr int M60 = 19;
    static constexpr int M249 = 20;
    static constexpr int MP5 = 21;
    static constexpr int UMP45 = 22;

    static constexpr int COUNT = 23;

    // clang-format off
    static constexpr std::array<IndexedGun, COUNT> GUNS{{
        {"DBF", WeaponType::HandGun},             // 0
        {"Desert Eagle", WeaponType::HandGun},    // 1
        {"M9", WeaponType::HandGun},              // 2
        {"M629", WeaponType::HandGun},            // 3
        {"M1911", WeaponType::HandGun},           // 4
        {"P99", WeaponType::HandGun},             // 5
        {"CAKRA", WeaponType::ShotGun},           // 6
        {"FN SLP", WeaponType::ShotGun},          // 7
        {"Kel-Tec KSG", WeaponType::ShotGun},     // 8
        {"SPAS12", WeaponType::ShotGun},          // 9
        {"UTS15", WeaponType::ShotGun},           // 10
        {"XMAS1300", WeaponType::ShotGun},        // 11
        {"AK47", WeaponType::AssaultRifle},       // 12
        {"AUG", WeaponType::AssaultRifle},        // 13
        {"FAMAS", WeaponType::AssaultRifle},      // 14
        {"G36", WeaponType::AssaultRifle},        // 15
        {"GHOST", WeaponType::AssaultRifle},      // 16
        {"HK416", WeaponType::AssaultRifle},      // 17
        {"M4", WeaponType::AssaultRifle},         // 18
        {"M60", WeaponType::AssaultRifle},        // 19
        {"M249", WeaponType::AssaultRifle},       // 20
        {"MP5", WeaponType::AssaultRifle},        // 21
        {"UMP45", WeaponType::AssaultRifle},      // 22
    }};
    // clang-format on

    // The position of a gun name in GUNS (exact match); -1 for a name outside the table.
    static constexpr int IndexOf(std::string_view name) {
        for (int i = 0; i < COUNT; ++i)
            if (GUNS[i].name == name) return i;
        return -1;
    }
};

}  // namespace Rotmarch
