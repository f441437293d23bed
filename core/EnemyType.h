/*
 * Gives the kinds of enemy fixed numbers and pairs the numbers with their names for the type
 * registry. The enum and the list after it are kept in step by hand, so a new kind is entered in
 * both.
 */
#pragma once
// Enemy types by number, as spawn records and pools name them.
#include "engine/core/TypeRegistry.h"

namespace Rotmarch {

// The values are written out because stored records refer to them: renumbering a kind would change
// what those records mean. ZOMBIE_NUM is one past the last kind, so the kinds run from 0 to 24,
// and E_NONE at -1 lies outside that range. A kind added at 25 moves ZOMBIE_NUM to 26.
enum class EnemyType {
    E_NONE = -1,
    E_ZOMBIE = 0,
    E_NURSE = 1,
    E_TANK = 2,
    E_HUNTER = 3,
    E_BOOMER = 4,
    E_SWAT = 5,
    ZOMBIE_1 = 6,
    ZOMBIE_2 = 7,
    ZOMBIE_3 = 8,
    ZOMBIE_BOOMER = 9,
    ZOMBIE_4 = 10,
    ZOMBIE_5 = 11,
    ZOMBIE_6 = 12,
    E_NORMAL = 13,  // in a spawn record: a random one of E_NORMAL_1..E_NORMAL_5
    E_NORMAL_1 = 14,
    E_NORMAL_2 = 15,
    E_NORMAL_3 = 16,
    E_NORMAL_4 = 17,
    E_NORMAL_5 = 18,
    E_NV = 19,
    E_PAPA = 20,
    E_GUNZI = 21,
    E_DOG = 22,
    E_ZIBAO = 23,  // self-destructing
    E_THROW = 24,  // can thrower
    ZOMBIE_NUM = 25,
};
ENGINE_ENUM(EnemyType, {"E_NONE", EnemyType::E_NONE}, {"E_ZOMBIE", EnemyType::E_ZOMBIE},
            {"E_NURSE", EnemyType::E_NURSE}, {"E_TANK", EnemyType::E_TANK}, {"E_HUNTER", EnemyType::E_HUNTER},
            {"E_BOOMER", EnemyType::E_BOOMER}, {"E_SWAT", EnemyType::E_SWAT},
            {"ZOMBIE_1", EnemyType::ZOMBIE_1}, {"ZOMBIE_2", EnemyType::ZOMBIE_2},
            {"ZOMBIE_3", EnemyType::ZOMBIE_3}, {"ZOMBIE_BOOMER", EnemyType::ZOMBIE_BOOMER},
            {"ZOMBIE_4", EnemyType::ZOMBIE_4}, {"ZOMBIE_5", EnemyType::ZOMBIE_5},
            {"ZOMBIE_6", EnemyType::ZOMBIE_6}, {"E_NORMAL", EnemyType::E_NORMAL},
            {"E_NORMAL_1", EnemyType::E_NORMAL_1}, {"E_NORMAL_2", EnemyType::E_NORMAL_2},
            {"E_NORMAL_3", EnemyType::E_NORMAL_3}, {"E_NORMAL_4", EnemyType::E_NORMAL_4},
            {"E_NORMAL_5", EnemyType::E_NORMAL_5}, {"E_NV", EnemyType::E_NV}, {"E_PAPA", EnemyType::E_PAPA},
            {"E_GUNZI", EnemyType::E_GUNZI}, {"E_DOG", EnemyType::E_DOG}, {"E_ZIBAO", EnemyType::E_ZIBAO},
            {"E_THROW", EnemyType::E_THROW}, {"ZOMBIE_NUM", EnemyType::ZOMBIE_NUM})

}  // namespace Rotmarch
