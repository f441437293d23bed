#pragma once
// The scripted people of the mission chain: they stand, walk their path points, talk, start an
// escort spawner at a point and wait for its enemies, play lists of animations and fade out.
// NPCMgr keeps them by id.
#include <map>
#include <string>
#include <vector>

#include "core/Singleton.h"
#include "enemies/Dialog.h"
#include "enemies/NpcPathPoint.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Animation;
class Collider;
class Renderer;
}  // namespace engine

namespace Rotmarch {

struct MissionInfo;

class NPCDialog : public engine::Component {
    ENGINE_COMPONENT(NPCDialog)
public:
    static void Describe(engine::Describer& d);

    std::vector<Dialog> missionDialogs;
};

class NPCBase : public engine::Component {
    ENGINE_COMPONENT(NPCBase)
public:
    static void Describe(engine::Describer& d);

    static constexpr float kArriveDistance = 0.2f;
    static constexpr float kFadeEnd = 0.01f;

    int npcId = 0;
    NPCSTATE state = NPCSTATE::None;
    int bindMissionId = -1;  // the mission this person belongs to; reported when it has faded
    float walkSpeed = 0.1f;
    std::vector<Dialog> missionDialogs;
    std::vector<engine::Ref<NpcPathPoint>> pathPoints;
    engine::Ref<engine::Animation> animation;
    int targetPointIndex = 0;
    std::vector<engine::Ref<engine::Renderer>> renders;
    float renderAlpha = 1.f;
    std::vector<NPCSTATE> stateToExcute;
    int stateIndex = 0;
    bool isExcuteStateList = false;
    std::string curAnimationName;
    float aniStartTime = 0.f;
    int relatedMissionId = -1;
    bool beActived = false;

    void Awake() override;
    void Update() override;
    void OnDestroy() override;
    void OnTriggerEnter(engine::Collider* other) override;

    void SetState(NPCSTATE s, bool loop = true);
    void SetState(const std::vector<NPCSTATE>& list);
    void DoActive();
    const Dialog* GetDialogById(int id) const;
    const Dialog* GetDialogByMission() const;
    void InitStateByMission(const MissionInfo* mission) { (void)mission; }

private:
    void RunStateEntry();
    void PlayAnimationOnce(const std::string& clip);
    void doWalk();
    void Arrive(NpcPathPoint& point);
    void PathPointOver();
    void DoDisappear();
    void CollectRenders();
    void ShowDialogById(int id);
    bool waitingForTrigger_ = false;
};

class NPCMgr : public Singleton<NPCMgr> {
    ENGINE_COMPONENT(NPCMgr)
public:
    std::map<int, engine::Ref<NPCBase>> allNPC;
    bool hasInit = false;

    // False (with a line) when another person already has that id.
    bool RegisterNpc(NPCBase* npc);
    void RemoveNpc(NPCBase* npc);
    NPCBase* GetNpc(int id);
    void Init() override;
    void ChangeNpcMission(const MissionInfo* mission);
};

}  // namespace Rotmarch
