#pragma once

namespace Rotmarch {

// The story level whose first completion opens a mode.
class ModeUnlock {
public:
    ModeUnlock() = delete;

    static constexpr int NORMAL_UNLOCK = 0;
    static constexpr int REWARD_UNLOCK = 3;
    static constexpr int DEFEND_UNLOCK = 5;
    static constexpr int ENDLESS_UNLOCK = 7;
};

}  // namespace Rotmarch
