#pragma once
// The daily task kinds. A value indexes the task tables; its name ("KILL_ZOMBIE") is the start of
// the task's stored keys, so neither may change.
#include <string_view>

#include "engine/core/TypeRegistry.h"

namespace Rotmarch {

enum class DailyTask {
    NORMAL_LEVEL = 0,
    ENDLESS_LEVEL = 1,
    DEFEND_LEVEL = 2,
    REWARD_LEVEL = 3,
    LOTTERY = 4,
    SHARE_GAME = 5,
    CONSUME_CASH = 6,
    CONSUME_DIA = 7,
    UPGRADE_GUN = 8,
    KILL_ZOMBIE = 9,
    HEADSHOT = 10,
    BUY_GUN = 11,
};
ENGINE_ENUM(DailyTask, {"NORMAL_LEVEL", DailyTask::NORMAL_LEVEL}, {"ENDLESS_LEVEL", DailyTask::ENDLESS_LEVEL},
            {"DEFEND_LEVEL", DailyTask::DEFEND_LEVEL}, {"REWARD_LEVEL", DailyTask::REWARD_LEVEL},
            {"LOTTERY", DailyTask::LOTTERY}, {"SHARE_GAME", DailyTask::SHARE_GAME},
            {"CONSUME_CASH", DailyTask::CONSUME_CASH}, {"CONSUME_DIA", DailyTask::CONSUME_DIA},
            {"UPGRADE_GUN", DailyTask::UPGRADE_GUN}, {"KILL_ZOMBIE", DailyTask::KILL_ZOMBIE},
            {"HEADSHOT", DailyTask::HEADSHOT}, {"BUY_GUN", DailyTask::BUY_GUN})

inline constexpr int kDailyTaskCount = 12;

// The value's name, "" outside the twelve.
std::string_view DailyTaskName(DailyTask task);

}  // namespace Rotmarch
