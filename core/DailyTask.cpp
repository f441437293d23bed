/*
 * Finds a task's name by searching the enum's registered entries.
 */
#include "core/DailyTask.h"

namespace Rotmarch {

std::string_view DailyTaskName(DailyTask task) {
    for (const auto& [name, value] : EngineEnumEntries(static_cast<DailyTask*>(nullptr)))
        if (value == task) return name;
    return {};
}

}  // namespace Rotmarch
