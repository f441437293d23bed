#pragma once
// The state of one battle.
namespace Rotmarch {

enum class PlayingState {
    GamePlaying = 0,
    GameWin = 1,
    GameLose = 2,
    GameQuit = 3,
    Changing = 4,
    GamePause = 5,
};

}  // namespace Rotmarch
