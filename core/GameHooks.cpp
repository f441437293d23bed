/*
 * Each hook hands out one event kept as a function-local static, built on the first call, so a
 * manager in another source file can add its handler during static initialisation, whichever file
 * is initialised first.
 */
#include "core/GameHooks.h"

namespace Rotmarch {

engine::Event<>& GameHooks::timeMgrInit() {
    static engine::Event<> e;
    return e;
}
engine::Event<>& GameHooks::loadDailyTaskRecorder() {
    static engine::Event<> e;
    return e;
}
engine::Event<>& GameHooks::achievementInit() {
    static engine::Event<> e;
    return e;
}
engine::Event<>& GameHooks::signResetData() {
    static engine::Event<> e;
    return e;
}
engine::Event<>& GameHooks::enemyKilled() {
    static engine::Event<> e;
    return e;
}
engine::Event<>& GameHooks::headShot() {
    static engine::Event<> e;
    return e;
}
engine::Event<int>& GameHooks::cashSpent() {
    static engine::Event<int> e;
    return e;
}
engine::Event<int>& GameHooks::diamondsSpent() {
    static engine::Event<int> e;
    return e;
}

}  // namespace Rotmarch
