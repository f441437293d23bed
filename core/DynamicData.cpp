#include "core/DynamicData.h"

#include "core/GameHooks.h"
#include "engine/core/FieldTraits.h"

namespace Rotmarch {

ENGINE_REGISTER_COMPONENT(DynamicData)

void DynamicData::Describe(engine::Describer& d) {
    Singleton<DynamicData>::Describe(d);
}

void DynamicData::DoKillEnemy() {
    ++killNum;
    ++totalKillNum;
    InvokeCallback(killNumListener, killNum);
    GameHooks::enemyKilled()();
}

void DynamicData::DoHeadShot() {
    ++headShotNum;
    ++totalHeadShotNum;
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
    if (!isReset) OnHeadShotNumChanged.Clear();
}

}  // namespace Rotmarch
