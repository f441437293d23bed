#pragma once
// An interval timer on game time: ready once more than its interval has passed since the timed
// action last happened.
#include <string>

namespace Rotmarch {

struct TimerInfo {
    float lastDoTime = 0;  // game time of the last action
    float interval = 0;    // seconds between actions

    // Ready at once when doAtStart, else one interval from now.
    static TimerInfo Started(float interval, bool doAtStart);
    void Do();
    bool Ready() const;
};

class Timer {
public:
    TimerInfo info;
    bool start = false;  // set by SetTimer
    std::string Name;

    void SetTimer(float interval, bool doAtStart);
    void Do();
    // False until SetTimer.
    bool Ready() const;
};

}  // namespace Rotmarch
