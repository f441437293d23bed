#pragma once
// The objective of one level (the object "LevelCtrl"): wins the level when its listed spawners are
// cleared, when the kill, headshot or boss count reaches the number, or when the survival or defence
// countdown runs out; gives the in-game screen the objective's text, icon and progress.
#include <string>
#include <vector>

#include "core/Delegates.h"
#include "enemies/LevelTarget.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class GameObject;
}

namespace Rotmarch {

class BaseEnemySpawn;

class LevelCtrl : public engine::Component {
    ENGINE_COMPONENT(LevelCtrl)
public:
    static void Describe(engine::Describer& d);

    engine::Ref<engine::GameObject> teachObject;  // level 1's tutorial animation; played by the screen
    std::vector<engine::Ref<BaseEnemySpawn>> enemySpawn;
    bool canCountTime = true;  // false from the player's (or defended person's) death to a revive
    LevelTarget target = LevelTarget::NONE;
    int targetNum = 0;
    float curNum = 0.f;
    std::string TargetDesc;  // not read
    bool startMission = false;
    UICallBack uiCallBack;

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    void OnAllEnemyDie(engine::GameObject* obj);
    void KillNumChanged(int count);
    void HeadShotNumChanged(int count);
    void KillBossNumChanged(int count);

    // Calls cb at once with the objective text (nothing for NONE and ENDLESS).
    void SetUICallBack(StringParamDelegate cb);
    // Keeps cb for the progress texts and sends "0/" targetNum at once.
    void SetRewardNumCallBack(UICallBack cb);
    // Calls cb with the target unless it is NONE.
    void SetUIType(SetLevelType cb);
    void StartMission();

    static std::string ConvertToTimeType(int seconds);
    // "Kill 20 zombies." and the like; empty for NONE and ENDLESS.
    static std::string ObjectiveText(LevelTarget target, int targetNum);

    // The win: GameWin, then UIComplete. At most once per level and only while the battle is
    // playing (not during the revive offer, not after a loss). True when this call won the level.
    // The level exit wins through here too.
    bool Win();
    // The two steps of a win for the current battle, only while it is playing; true when done.
    static bool WinBattle();
    // True once the level has been won through this objective.
    bool won() const { return won_; }

    // True while the objective was met outside play and waits for play to go on.
    bool winPending() const { return winPending_; }

private:
    void HookSpawners();
    // The objective is met: win now, or once play goes on.
    void Reached();
    void SendProgress(const std::string& text, bool needAction);
    void CountChanged(LevelTarget which, int count);

    bool won_ = false;
    bool winPending_ = false;
    bool hooked_ = false;
};

}  // namespace Rotmarch
