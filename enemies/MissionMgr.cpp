/*
 * Runs a chain of missions: one is current, game events count it down or finish it, and submitting
 * it shows the rewards and moves on to nextMission. Init reads the missions once from a resource
 * into a map, and MakeCurrent copies one into curMission, on which the event methods work. A
 * completed MissionInfo calls back into MissionMgr to change the scene and, with autoFinish, to
 * submit at once. SceneMissionObjects switches on the objects that the current mission names.
 */
#include "enemies/MissionMgr.h"

#include <utility>

#include "core/GameApp.h"
#include "enemies/NPCBase.h"
#include "engine/core/Debug.h"
#include "engine/core/FieldTraits.h"
#include "engine/core/GameObject.h"
#include "engine/core/NumberParse.h"
#include "engine/core/Prefs.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"

namespace Rotmarch {

ENGINE_REGISTER_COMPONENT(MissionInfos)
ENGINE_REGISTER_COMPONENT(MissionMgr)
ENGINE_REGISTER_COMPONENT(SceneMissionObjects)

namespace {

// Empty pieces are kept: "a,,b" gives "a", "" and "b", and an empty text gives one empty piece.
std::vector<std::string> Split(const std::string& text, char sep) {
    std::vector<std::string> out;
    size_t start = 0;
    while (true) {
        const size_t at = text.find(sep, start);
        out.push_back(text.substr(start, at == std::string::npos ? std::string::npos : at - start));
        if (at == std::string::npos) return out;
        start = at + 1;
    }
}

}  // namespace

void MissionInfo::Describe(engine::Describer& d) {
    d.Field("id", &MissionInfo::id);
    d.Field("title", &MissionInfo::title);
    d.Field("desc", &MissionInfo::desc);
    d.Field("relatedItemId", &MissionInfo::relatedItemId);
    d.Field("relatedTriggerID", &MissionInfo::relatedTriggerID);
    d.Field("relatedEnemyType", &MissionInfo::relatedEnemyType);
    d.Field("relatedNum", &MissionInfo::relatedNum);
    d.Field("relatedScene", &MissionInfo::relatedScene);
    d.Field("isMain", &MissionInfo::isMain);
    d.Field("nextMission", &MissionInfo::nextMission);
    d.Field("limitTime", &MissionInfo::limitTime);
    d.Field("rewards", &MissionInfo::rewards);
    d.Field("takeMissionNpc", &MissionInfo::takeMissionNpc);
    d.Field("cplMissionNpc", &MissionInfo::cplMissionNpc);
    d.Field("autoFinish", &MissionInfo::autoFinish);
    d.Field("backScene", &MissionInfo::backScene);
    d.Field("sceneObjects", &MissionInfo::sceneObjects);
    d.Field("mState", &MissionInfo::mState);
}

// The order matters. The state goes first, so events that arrive before the submit find the
// mission no longer OnGoing. The submit goes last, because it can overwrite MissionMgr's
// curMission, the very object this runs on when the manager called it; backScene has to be read
// before that.
void MissionInfo::DoComplete() {
    mState = MissionState::Completed;
    MissionMgr* mgr = MissionMgr::Instance();
    if (!mgr) return;
    if (!backScene.empty()) mgr->DoChangeSceneBack(backScene);
    if (autoFinish) mgr->DoSubmitMission();
}

// The reward pairs in written order; a pair that is not "<item id>_<count>" is left out with a line.
static std::vector<std::pair<int, int>> ParseRewards(const MissionInfo& m) {
    std::vector<std::pair<int, int>> out;
    // Split would return one empty piece here, which would be logged as a bad pair.
    if (m.rewards.empty()) return out;
    // "3_10,7_1" gives (3, 10) and (7, 1); "3_10,7" keeps just the first.
    for (const std::string& pair : Split(m.rewards, ',')) {
        const std::vector<std::string> parts = Split(pair, '_');
        int item = 0;
        int count = 0;
        if (parts.size() != 2 || !engine::ParseInt(parts[0], item) || !engine::ParseInt(parts[1], count)) {
            engine::Debug::LogError("MissionInfos: mission " + std::to_string(m.id) + " has a reward \"" +
                                    pair + "\" that is not <item id>_<count>; it is left out");
            continue;
        }
        out.emplace_back(item, count);
    }
    return out;
}

std::map<int, int> MissionInfo::GetRewards() const {
    std::map<int, int> out;
    for (const auto& [item, count] : ParseRewards(*this)) out[item] = count;
    return out;
}

void MissionInfo::SubmitMission() const {
    if (rewards.empty()) {
        engine::Debug::LogError("任务" + std::to_string(id) + "没有配置奖励数据");
        return;
    }
    std::string tip = "获得物品:";
    for (const auto& [item, count] : ParseRewards(*this))
        tip += "ID=" + std::to_string(item) + ",数量=" + std::to_string(count);
    GameApp::GetInstance().ShowTip(tip);
}

void MissionInfos::Describe(engine::Describer& d) {
    engine::Component::Describe(d);
    d.Field("allMissions", &MissionInfos::allMissions);
}

std::map<int, MissionInfo> MissionInfos::GetAllMissions() const {
    std::map<int, MissionInfo> out;
    for (const MissionInfo& m : allMissions) {
        if (!out.emplace(m.id, m).second)
            engine::Debug::LogError("MissionInfos: the mission id " + std::to_string(m.id) +
                                    " is used twice; the later one is left out");
    }
    return out;
}

void MissionMgr::Describe(engine::Describer& d) {
    Singleton<MissionMgr>::Describe(d);
    d.Field("curMissionId", &MissionMgr::curMissionId);
}

void MissionMgr::Init() {
    if (hasInit) return;
    // Set before loading, so a failed load is not tried again.
    hasInit = true;
    const engine::Template tpl = engine::Resources::LoadTemplate("MissionInfos");
    if (!tpl) return;  // the lookup has logged why
    engine::GameObject* obj = engine::Instantiate(tpl);
    if (!obj) return;
    if (auto* infos = obj->GetComponent<MissionInfos>())
        allMissions = infos->GetAllMissions();
    else
        engine::Debug::LogError("MissionMgr: the resource \"MissionInfos\" has no MissionInfos");
    engine::DestroyImmediate(obj);
    MakeCurrent(curMissionId);
}

// An id of -1 stands for no mission and is not logged. On failure only hasCurMission changes, so
// curMission and curMissionId still hold their former values; test the flag before using them.
bool MissionMgr::MakeCurrent(int id) {
    auto it = allMissions.find(id);
    if (it == allMissions.end()) {
        hasCurMission = false;
        if (id != -1) engine::Debug::LogError("MissionMgr: there is no mission " + std::to_string(id));
        return false;
    }
    curMissionId = id;
    // A copy: counting down relatedNum leaves the entry in allMissions at its full number.
    curMission = it->second;
    hasCurMission = true;
    curMission.DoStart();
    return true;
}

void MissionMgr::ShowMissionObjects() {
    if (!hasCurMission || curMission.sceneObjects.empty()) return;
    if (curMission.relatedScene != engine::SceneManager::activeSceneName()) return;
    engine::GameObject* obj = engine::GameObject::Find(SceneMissionObjects::Name);
    auto* objects = obj ? obj->GetComponent<SceneMissionObjects>() : nullptr;
    if (objects) objects->SetMissionObjectVisiable(curMission.sceneObjects);
}

// The callers have tested hasCurMission. relatedNum holds what is still needed: 3 goes to 2, 1,
// then 0, which completes the mission; a start value of 0 completes on the first event.
void MissionMgr::CountDown() {
    if (curMission.mState != MissionState::OnGoing) return;
    if (--curMission.relatedNum <= 0) curMission.DoComplete();
}

void MissionMgr::SetEnemyDie(EnemyType type) {
    if (!hasCurMission || curMission.relatedEnemyType == EnemyType::E_NONE) return;
    if (curMission.relatedEnemyType == type) CountDown();
}

void MissionMgr::SetGetItem(int id) {
    if (!hasCurMission || curMission.relatedItemId == -1) return;
    if (curMission.relatedItemId == id) CountDown();
}

// One matching report finishes the mission, whatever relatedNum says. The OnGoing test keeps a
// second report from completing it again while it waits to be submitted.
void MissionMgr::SetEnemySpawnOver(int id) {
    if (!hasCurMission || curMission.relatedTriggerID == -1) return;
    if (curMission.relatedTriggerID == id && curMission.mState == MissionState::OnGoing)
        curMission.DoComplete();
}

void MissionMgr::SetConvoyNpcOver(int id) {
    if (!hasCurMission) return;
    if (curMission.id == id && curMission.mState == MissionState::OnGoing) curMission.DoComplete();
}

// The rewards are shown before MakeCurrent replaces curMission, and the NPCs are told after it, so
// they hear of the state after the change.
void MissionMgr::DoSubmitMission() {
    if (!hasCurMission) return;
    curMission.SubmitMission();
    MakeCurrent(curMission.nextMission);
    if (NPCMgr* npcs = NPCMgr::Instance()) npcs->ChangeNpcMission(CurMission());
    // At the end of the chain nothing is written, so the last saved id stays. Just the id is
    // stored, not the count reached.
    if (hasCurMission) {
        engine::Prefs::SetInt(recorderKey, curMission.id);
        engine::Prefs::Save();
    }
}

void MissionMgr::DoChangeSceneBack(const std::string& scene) {
    StartRoutine(ChangeSceneLater(scene));
}

// Takes the string by value: the caller's reference can point into curMission, which a submit may
// overwrite during the wait, while the copy lives in the coroutine.
engine::Routine MissionMgr::ChangeSceneLater(std::string scene) {
    co_await engine::WaitForSeconds(kChangeSceneDelay);
    GameApp::GetInstance().DoChangeScene(scene);
}

void MissionMgr::ChangeSceneToMission() {
    if (!hasCurMission || curMission.relatedScene.empty()) return;
    GameApp::GetInstance().DoChangeScene(curMission.relatedScene);
}

void SceneMissionObjects::Describe(engine::Describer& d) {
    engine::Component::Describe(d);
    d.Field("missionObjects", &SceneMissionObjects::missionObjects);
}

void SceneMissionObjects::Awake() {
    dic.clear();
    for (size_t i = 0; i < missionObjects.size(); ++i) dic[static_cast<int>(i)] = missionObjects[i];
}

// Rebuilds the list from the direct children; a child's index becomes its number in sceneObjects.
// The object takes the Name under which ShowMissionObjects looks it up.
void SceneMissionObjects::Sorting() {
    missionObjects.clear();
    dic.clear();
    gameObject()->SetName(Name);
    engine::Transform* t = gameObject()->transform();
    for (int i = 0; i < t->childCount(); ++i) {
        engine::GameObject* child = t->GetChild(i)->gameObject();
        child->SetName("missionObj_" + std::to_string(i));
        child->SetActive(false);
        missionObjects.emplace_back(child);
        dic[i] = child;
    }
}

// Takes indices joined by '_': "0_2" switches on objects 0 and 2 and leaves the others as they
// are. A token that is no number, is unknown or whose object is gone is logged, and the remaining
// tokens are still handled.
void SceneMissionObjects::SetMissionObjectVisiable(const std::string& str) {
    if (str.empty()) return;
    for (const std::string& token : Split(str, '_')) {
        int index = 0;
        auto it = engine::ParseInt(token, index) ? dic.find(index) : dic.end();
        if (it != dic.end() && it->second)
            it->second->SetActive(true);
        else
            engine::Debug::LogError("场景不包含物体" + token);
    }
}

}  // namespace Rotmarch
