#pragma once
// What belongs to this run of the program rather than to the durable progress: the chosen level
// and mode, the scene to load next, the equipped slot, the revive count, the level's kill,
// headshot and boss counters with the level objective's listeners, and the lifetime totals and
// tutorial flag that the save file carries. Kept across scene loads for the whole process.
#include <string>

#include "core/Delegates.h"
#include "core/GameMode.h"
#include "core/Singleton.h"
#include "engine/core/Event.h"

namespace Rotmarch {

class DynamicData : public Singleton<DynamicData> {
    ENGINE_COMPONENT(DynamicData)
public:
    static void Describe(engine::Describer& d);

    bool isInit = false;  // the menu's start-up chain has run in this process
    int SelectLevel = 1;  // story 1..30, reward 1001.., endless 2000.., defend 3000..
    int playerEquiGunIndex = 0;
    int totalKillNum = 0;
    int totalHeadShotNum = 0;
    bool teachFinished = false;
    int reviveNum = 0;
    float levelStartTime = 0.f;

    int HeadShotNum() const { return headShotNum; }
    int KillNum() const { return killNum; }
    int KillBoss() const { return killBoss; }

    // Single listeners of the level objective, handed the new count.
    IntParamDelegate killNumListener;
    IntParamDelegate headShotNumListener;
    IntParamDelegate bossKillListener;

    GameMode gameMode() const { return selectMode; }
    void SetGameMode(GameMode mode) { selectMode = mode; }

    // "Main", or "Rotmarch_1_" followed by SelectLevel: the scene "loading" loads next.
    std::string targetScene;

    // The in-game screen's headshot counter; Add returns the token that Remove takes.
    engine::Event<int> OnHeadShotNumChanged;

    void DoKillEnemy();
    void DoHeadShot();
    void DoKillBoss();
    // The level counters go back to 0; the revive count too when clearReviveData; without
    // isReset every headshot subscriber is dropped as well.
    void ClearLevelData(bool clearReviveData, bool isReset);

protected:
    int headShotNum = 0;
    int killNum = 0;
    int killBoss = 0;
    GameMode selectMode = GameMode::NORMAL;
};

}  // namespace Rotmarch
