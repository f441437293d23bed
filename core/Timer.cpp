/*
 * Measures intervals by storing the game time of the last action and comparing the elapsed time
 * when asked, so nothing has to run per frame.
 */
#include "core/Timer.h"

#include "engine/core/Time.h"

namespace Rotmarch {

TimerInfo TimerInfo::Started(float interval, bool doAtStart) {
    // At game time 5 with interval 3, the -9999 start gives 10004 elapsed, so the timer is ready.
    return TimerInfo{doAtStart ? -9999.f : engine::Time::time(), interval};
}

void TimerInfo::Do() {
    lastDoTime = engine::Time::time();
}

bool TimerInfo::Ready() const {
    return interval < engine::Time::time() - lastDoTime;
}

void Timer::SetTimer(float interval, bool doAtStart) {
    info = TimerInfo::Started(interval, doAtStart);
    start = true;
}

void Timer::Do() {
    info.Do();
}

bool Timer::Ready() const {
    return start && info.Ready();
}

}  // namespace Rotmarch
