#pragma once
// The chain of story missions: each names what completes it (a count of one enemy type or item, a
// trigger's enemies cleared, an escorted person arriving), its rewards, its scene, the next
// mission and the scene to return to. The people, the dialogs and the escort trigger report here.
#include <map>
#include <string>
#include <vector>

#include "core/EnemyType.h"
#include "core/Singleton.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace engine {
class GameObject;
}

namespace Rotmarch {

enum class MissionState { Unfinished = 0, Completed = 1, OnGoing = 2 };
ENGINE_ENUM(MissionState, {"Unfinished", MissionState::Unfinished}, {"Completed", MissionState::Completed},
            {"OnGoing", MissionState::OnGoing})

enum class MissionType { Kill_Num = 0, Kill_Wave = 1, Collect_Item = 2, KeepTime = 3 };

struct MissionInfo {
    static void Describe(engine::Describer& d);

    int id = 0;
    std::string title;
    std::string desc;
    int relatedItemId = -1;
    int relatedTriggerID = -1;
    EnemyType relatedEnemyType = EnemyType::E_NONE;
    int relatedNum = 0;  // enemies or items still needed
    std::string relatedScene;
    bool isMain = true;
    int nextMission = -1;
    float limitTime = -1.f;
    std::string rewards;  // "<item id>_<count>" pairs joined by ","
    int takeMissionNpc = -1;
    int cplMissionNpc = -1;
    bool autoFinish = false;
    std::string backScene;     // empty: stay
    std::string sceneObjects;  // child indices of the scene's mission objects joined by "_"
    MissionState mState = MissionState::Unfinished;

    MissionState Mstate() const { return mState; }
    void DoStart() { mState = MissionState::OnGoing; }
    void DoComplete();
    // The tip of the rewards, or an error line when there are none.
    void SubmitMission() const;
    // Item id -> count; pairs that do not parse are left out with a log line.
    std::map<int, int> GetRewards() const;
};

class MissionInfos : public engine::Component {
    ENGINE_COMPONENT(MissionInfos)
public:
    static void Describe(engine::Describer& d);

    std::vector<MissionInfo> allMissions;

    // Id -> mission in list order; a repeated id keeps the first and logs.
    std::map<int, MissionInfo> GetAllMissions() const;
};

class MissionMgr : public Singleton<MissionMgr> {
    ENGINE_COMPONENT(MissionMgr)
public:
    static void Describe(engine::Describer& d);

    static constexpr const char* recorderKey = "missionRecorderKey";
    static constexpr float kChangeSceneDelay = 3.f;

    bool hasInit = false;
    MissionInfo curMission;
    bool hasCurMission = false;
    std::map<int, MissionInfo> allMissions;
    int curMissionId = 1;

    void Init() override;
    MissionInfo* CurMission() { return hasCurMission ? &curMission : nullptr; }
    void ShowMissionObjects();

    void SetEnemyDie(EnemyType type);
    void SetGetItem(int id);
    void SetEnemySpawnOver(int id);
    void SetConvoyNpcOver(int id);

    void DoSubmitMission();
    void DoChangeMission() { DoSubmitMission(); }
    void DoChangeSceneBack(const std::string& scene);
    void ChangeSceneToMission();
    // The mission with that id becomes current and starts; false (a line unless -1) without one.
    bool MakeCurrent(int id);

private:
    void CountDown();
    engine::Routine ChangeSceneLater(std::string scene);
};

// The mission objects of a mission scene: its children, shown by index for the current mission.
class SceneMissionObjects : public engine::Component {
    ENGINE_COMPONENT(SceneMissionObjects)
public:
    static void Describe(engine::Describer& d);

    static constexpr const char* Name = "SceneMissionObjects";

    std::vector<engine::Ref<engine::GameObject>> missionObjects;
    std::map<int, engine::Ref<engine::GameObject>> dic;

    // Names itself and its children, hides the children and lists them by index.
    void Sorting();
    void SetMissionObjectVisiable(const std::string& str);

    void Awake() override;
};

}  // namespace Rotmarch
