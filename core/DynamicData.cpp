/*
 * Counts kills, headshots and boss kills for the current level. Kills and headshots also raise
 * lifetime totals and are passed on through GameHooks, which is how the daily tasks learn of them.
 * Counters change before listeners run, so a listener sees the new value.
 */
#include "core/DynamicData.h"

#include "core/GameHooks.h"
#include "engine/core/FieldTraits.h"
#include "engine/core/Math.h"

namespace Rotmarch {

ENGINE_REGISTER_COMPONENT(DynamicData)

void DynamicData::Describe(engine::Describer& d) {
    Singleton<DynamicData>::Describe(d);
}

namespace {
// The lifetime totals are stored: they stop at the int range instead of wrapping.
void Bump(int& total) {
    // A double holds any int plus 1 exactly, so at 2147483647 the conversion back stays there.
    total = engine::Mathf::ToIntSaturated(static_cast<double>(total) + 1);
}
}  // namespace

void DynamicData::DoKillEnemy() {
    ++killNum;
    Bump(totalKillNum);
    InvokeCallback(killNumListener, killNum);
    GameHooks::enemyKilled()();
}

void DynamicData::DoHeadShot() {
    ++headShotNum;
    Bump(totalHeadShotNum);
    OnHeadShotNumChanged(headShotNum);
    InvokeCallback(headShotNumListener, headShotNum);
    GameHooks::headShot()();
}

void DynamicData::DoKillBoss() {
    ++killBoss;
    InvokeCallback(bossKillListener, killBoss);
}

void DynamicData::ClearLevelData(bool clearReviveData, bool isReset) {
    headShotNum = 0;
    killNum = 0;
    killBoss = 0;
    if (clearReviveData) reviveNum = 0;
    // A reset keeps the headshot subscribers. The three single listeners are left in place either
    // way.
    if (!isReset) OnHeadShotNumChanged.Clear();
}

}  // namespace Rotmarch
