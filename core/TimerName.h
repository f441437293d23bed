#pragma once

namespace Rotmarch {

// Slots of the shared timer table.
class TimerName {
public:
    TimerName() = delete;

    static constexpr int ZOMBIE_AUDIO = 0;
    static constexpr int NURSE_AUDIO = 1;
    static constexpr int AUTOLOCK = 2;
    static constexpr int GUNFIRE_ANIMATION = 3;
};

}  // namespace Rotmarch
