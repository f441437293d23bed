#pragma once
// Places where start-up and the run data reach managers that other parts of the game provide
// (the day clock, the daily tasks, the achievements, the sign-in calendar). Each manager adds its
// handler here when its code is linked in; with no handler the step does nothing.
#include "engine/core/Event.h"

namespace Rotmarch {

class GameHooks {
public:
    GameHooks() = delete;

    // The menu's first start, in this order (SceneControl): the day clock, the daily-task
    // recorder, the achievements.
    static engine::Event<>& timeMgrInit();
    static engine::Event<>& loadDailyTaskRecorder();
    static engine::Event<>& achievementInit();
    // GameApp::Init, between reading the configuration and setting up the progress model.
    static engine::Event<>& signResetData();
    // The run data counted a kill / a headshot (the daily tasks count them, not yet saved).
    static engine::Event<>& enemyKilled();
    static engine::Event<>& headShot();
    // The progress model spent cash / diamonds (the daily tasks count and save them).
    static engine::Event<int>& cashSpent();
    static engine::Event<int>& diamondsSpent();
};

}  // namespace Rotmarch
