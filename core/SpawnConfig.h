#pragma once
// Enemy wave lists of the older spawners: waves of rounds of enemy groups, each group coming from
// graves or doors.
#include <vector>

#include "core/EnemyType.h"
#include "engine/core/TypeRegistry.h"

namespace Rotmarch {

enum class SpawnFromType { Grave = 0, Door = 1 };
ENGINE_ENUM(SpawnFromType, {"Grave", SpawnFromType::Grave}, {"Door", SpawnFromType::Door})

struct EnemyInfo {
    EnemyType EType = EnemyType::E_ZOMBIE;
    int Count = 0;
    SpawnFromType From = SpawnFromType::Grave;
};

struct Round {
    float intermission = 0;
    std::vector<EnemyInfo> EnemyInfos;
};

struct Wave {
    float intermission = 0;
    std::vector<Round> Rounds;
};

struct SpawnConfig {
    std::vector<Wave> Waves;
};

}  // namespace Rotmarch
