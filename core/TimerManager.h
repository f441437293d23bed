#pragma once
// The process-wide table of 100 interval timers, indexed by the TimerName slots, so that
// characters of one kind share one interval (only one zombie shouts per interval).
#include <array>
#include <optional>

#include "core/Timer.h"

namespace Rotmarch {

class TimerManager {
public:
    static constexpr int kSlots = 100;

    static TimerManager& GetInstance();

    // Replaces the slot (0..99) with a timer set as Timer::SetTimer.
    void SetTimer(int index, float interval, bool doAtStart);
    // On a slot that was never set, Do does nothing and Ready is false; an index outside 0..99
    // is logged.
    void Do(int index);
    bool Ready(int index) const;

private:
    TimerManager();
    const TimerInfo* Slot(int index, const char* op) const;
    std::array<std::optional<TimerInfo>, kSlots> timerInfos;
};

}  // namespace Rotmarch
