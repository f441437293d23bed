/*
 * Keeps one table of optional timers for the whole process, which callers set, mark as done and
 * query by slot number. Do and Ready look the slot up through Slot, which logs a bad index and
 * gives null both for that and for a slot that was never set.
 */
#include "core/TimerManager.h"

#include "core/Singleton.h"
#include "engine/core/Debug.h"

namespace Rotmarch {

TimerManager::TimerManager() = default;

TimerManager& TimerManager::GetInstance() {
    static TimerManager* instance = [] {
        // Made with new and not deleted, so the pointer held by the reset callback stays valid
        // until the process ends.
        auto* made = new TimerManager();
        // A new run of the engine in this process starts with empty slots, as a new program would.
        SingletonRegistry::Register([made] { made->timerInfos = {}; });
        return made;
    }();
    return *instance;
}

const TimerInfo* TimerManager::Slot(int index, const char* op) const {
    if (index < 0 || index >= kSlots) {
        engine::Debug::LogError(
            engine::Str("TimerManager.", op, ": slot ", index, " is outside 0..", kSlots - 1));
        return nullptr;
    }
    const auto& slot = timerInfos[static_cast<size_t>(index)];
    return slot ? &*slot : nullptr;
}

void TimerManager::SetTimer(int index, float interval, bool doAtStart) {
    if (index < 0 || index >= kSlots) {
        // Called just for its log line; the null result is not needed.
        Slot(index, "SetTimer");
        return;
    }
    timerInfos[static_cast<size_t>(index)] = TimerInfo::Started(interval, doAtStart);
}

void TimerManager::Do(int index) {
    if (Slot(index, "Do")) timerInfos[static_cast<size_t>(index)]->Do();
}

bool TimerManager::Ready(int index) const {
    const TimerInfo* info = Slot(index, "Ready");
    return info && info->Ready();
}

}  // namespace Rotmarch
