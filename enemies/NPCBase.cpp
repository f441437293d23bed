/*
 * Runs the scripted people and their registry. Awake registers a person with NPCMgr, and DoActive
 * sets it walking. From then on Update steers it to the path point at targetPointIndex, and Arrive
 * and PathPointOver play that point's dialogs and states, hold it back during a fight and report
 * to MissionMgr. A list of states takes over Update until its last entry becomes the lasting
 * state. The Disappear state fades the renderers and then reports the mission.
 */
#include "enemies/NPCBase.h"

#include <algorithm>

#include "enemies/EnemySpawnTrigger.h"
#include "enemies/MissionMgr.h"
#include "engine/anim/Animation.h"
#include "engine/core/Debug.h"
#include "engine/core/FieldTraits.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "screens/DialogMgr.h"

namespace Rotmarch {

ENGINE_REGISTER_COMPONENT(NPCDialog)
ENGINE_REGISTER_COMPONENT(NPCBase)
ENGINE_REGISTER_COMPONENT(NPCMgr)

void DiaLogInfo::Describe(engine::Describer& d) {
    d.Field("isRole", &DiaLogInfo::isRole);
    d.Field("getPrize", &DiaLogInfo::getPrize);
    d.Field("content", &DiaLogInfo::content);
}

void Dialog::Describe(engine::Describer& d) {
    d.Field("dialogId", &Dialog::dialogId);
    d.Field("isAside", &Dialog::isAside);
    d.Field("relatedMission", &Dialog::relatedMission);
    d.Field("endAction", &Dialog::endAction);
    d.Field("infos", &Dialog::infos);
}

void NPCDialog::Describe(engine::Describer& d) {
    engine::Component::Describe(d);
    d.Field("missionDialogs", &NPCDialog::missionDialogs);
}

// The dialogs are not described here: Awake copies them from the NPCDialog on the same object, so
// they are edited on that component.
void NPCBase::Describe(engine::Describer& d) {
    engine::Component::Describe(d);
    d.Field("npcId", &NPCBase::npcId);
    d.Field("bindMissionId", &NPCBase::bindMissionId);
    d.Field("walkSpeed", &NPCBase::walkSpeed);
    d.Field("pathPoints", &NPCBase::pathPoints);
}

void NPCBase::Awake() {
    animation = gameObject()->GetComponent<engine::Animation>();
    CollectRenders();
    if (auto* dialogs = gameObject()->GetComponent<NPCDialog>()) missionDialogs = dialogs->missionDialogs;
    SetState(NPCSTATE::Idle);
    if (NPCMgr* mgr = NPCMgr::Instance()) mgr->RegisterNpc(this);
}

void NPCBase::OnDestroy() {
    if (NPCMgr* mgr = NPCMgr::Existing()) mgr->RemoveNpc(this);
}

void NPCBase::SetState(NPCSTATE s, bool loop) {
    (void)loop;
    // Asking for the state already held does nothing, so the running clip is not restarted.
    if (s == state) return;
    state = s;
    // Fading leaves the animation alone: the clip that was playing goes on while the person turns
    // transparent.
    if (s == NPCSTATE::Disappear) return;
    if (animation) {
        animation->Stop();
        if (s == NPCSTATE::Walk) animation->Play("Run01");
        if (s == NPCSTATE::Idle) animation->Play("Idle01");
    }
}

void NPCBase::SetState(const std::vector<NPCSTATE>& list) {
    if (list.empty()) return;
    stateToExcute = list;
    stateIndex = 0;
    isExcuteStateList = true;
    RunStateEntry();
}

// Entries before the last only play their clip once and leave `state` as it is; the last one goes
// through SetState and ends the list. With {Idle, Walk}, index 0 plays "Idle01" to its end, then
// index 1 meets 1 + 1 >= 2 and the person walks on. SetState on a list turns away an empty one, so
// the index is valid here.
void NPCBase::RunStateEntry() {
    const NPCSTATE s = stateToExcute[static_cast<size_t>(stateIndex)];
    if (stateIndex + 1 >= static_cast<int>(stateToExcute.size())) {
        SetState(s);
        isExcuteStateList = false;
        return;
    }
    if (s == NPCSTATE::Walk) PlayAnimationOnce("Run01");
    if (s == NPCSTATE::Idle) PlayAnimationOnce("Idle01");
}

void NPCBase::PlayAnimationOnce(const std::string& clip) {
    if (animation) animation->Play(clip, engine::WrapMode::ClampForever);
    curAnimationName = clip;
    aniStartTime = engine::Time::time();
}

void NPCBase::Update() {
    if (isExcuteStateList) {
        // Without an animation the length is 0, so the list moves on by one entry each frame
        // instead of hanging.
        const float length = animation ? animation->GetClipLength(curAnimationName) : 0.f;
        if (engine::Time::time() - aniStartTime >= length) {
            ++stateIndex;
            RunStateEntry();
        }
        return;
    }
    if (state == NPCSTATE::Disappear) DoDisappear();
    if (state == NPCSTATE::Walk) doWalk();
}

void NPCBase::doWalk() {
    // Waiting blocks the walk even when the point's arrive state is Walk. Past the last point the
    // person stays where it is.
    if (waitingForTrigger_ || targetPointIndex >= static_cast<int>(pathPoints.size())) return;
    NpcPathPoint* point = pathPoints[static_cast<size_t>(targetPointIndex)].get();
    if (!point) {
        ++targetPointIndex;  // a removed point is skipped
        return;
    }
    engine::Transform* t = gameObject()->transform();
    engine::vec3 to = point->gameObject()->transform()->position() - t->position();
    // Arrival is measured in all three axes, so a point's height counts too; only the steering
    // below is flattened.
    if (glm::length(to) < kArriveDistance) {
        Arrive(*point);
        return;
    }
    to.y = 0.f;
    // A point straight above or below leaves a zero vector, which cannot be normalised, so the
    // turn is skipped.
    if (glm::length(to) > 0.f)
        t->SetRotation(engine::Quat::Slerp(t->rotation(), engine::Quat::LookRotation(glm::normalize(to)),
                                           engine::Time::deltaTime() * 30.f));
    t->SetPosition(t->position() + t->forward() * walkSpeed * engine::Time::deltaTime());
}

void NPCBase::Arrive(NpcPathPoint& point) {
    // A point with no arrive state is only passed through: its dialogs, spawner, leave states and
    // mission report are all skipped.
    if (point.arriveState == NPCSTATE::None) {
        ++targetPointIndex;
        return;
    }
    SetState(point.arriveState);
    if (point.arriveDialogId != -1) ShowDialogById(point.arriveDialogId);
    EnemySpawnTrigger* trigger = point.enemySpawnTrigger.get();
    if (!trigger) {
        PathPointOver();
        return;
    }
    // Set before the spawner is called, so a callback that runs at once still ends with the flag
    // cleared. The callback holds a Ref and tests it, as the person may be destroyed while the
    // fight lasts.
    waitingForTrigger_ = true;
    engine::Ref<NPCBase> self(this);
    trigger->DoCreateEnemy([self] {
        if (!self) return;
        self->waitingForTrigger_ = false;
        self->PathPointOver();
    });
}

// Finishes the current point, either straight from Arrive or from the spawner's callback. The
// index moves on only at the end, since the leave steps belong to the point being left. An empty
// leaveState keeps the arrive state, so a person that arrived as Idle stands still until something
// sets it walking.
void NPCBase::PathPointOver() {
    if (targetPointIndex >= static_cast<int>(pathPoints.size())) return;
    NpcPathPoint* point = pathPoints[static_cast<size_t>(targetPointIndex)].get();
    if (point) {
        if (point->leaveDialogId != -1) ShowDialogById(point->leaveDialogId);
        SetState(point->leaveState);
        if (point->relativeMissionID != -1)
            if (MissionMgr* missions = MissionMgr::Instance())
                missions->SetConvoyNpcOver(point->relativeMissionID);
    }
    ++targetPointIndex;
    if (targetPointIndex >= static_cast<int>(pathPoints.size())) beActived = false;
}

void NPCBase::ShowDialogById(int id) {
    const Dialog* dialog = GetDialogById(id);
    if (!dialog) {
        engine::Debug::LogError("NPCBase: " + gameObject()->name() + " has no dialog " + std::to_string(id));
        return;
    }
    if (DialogMgr* dialogs = DialogMgr::Instance()) dialogs->ShowDialog(*dialog, this);
}

// The path index is not reset, so a second call resumes the path where it was left.
void NPCBase::DoActive() {
    beActived = true;
    SetState(NPCSTATE::Walk);
}

// The result points into missionDialogs and holds only while that list is unchanged. Of several
// dialogs with one id, the first wins.
const Dialog* NPCBase::GetDialogById(int id) const {
    for (const Dialog& d : missionDialogs)
        if (d.dialogId == id) return &d;
    return nullptr;
}

const Dialog* NPCBase::GetDialogByMission() const {
    MissionMgr* missions = MissionMgr::Existing();
    MissionInfo* cur = missions ? missions->CurMission() : nullptr;
    if (!cur) return nullptr;
    for (const Dialog& d : missionDialogs)
        if (d.relatedMission == cur->id) return &d;
    return nullptr;
}

void NPCBase::OnTriggerEnter(engine::Collider* other) {
    if (beActived || !other || other->gameObject()->name() != "Player") return;
    (void)GetDialogByMission();
}

bool NPCMgr::RegisterNpc(NPCBase* npc) {
    if (!npc) return false;
    auto it = allNPC.find(npc->npcId);
    // An id is taken only while its holder is alive: an entry whose person is gone is overwritten,
    // and registering the same person again is accepted.
    if (it != allNPC.end() && it->second && it->second.get() != npc) {
        engine::Debug::LogError("NPCMgr: the person id " + std::to_string(npc->npcId) + " of " +
                                npc->gameObject()->name() + " is already used by " +
                                it->second->gameObject()->name() + "; it is not registered");
        return false;
    }
    allNPC[npc->npcId] = npc;
    // People registered before Init get the mission from Init's pass over the list; a later one
    // gets it here.
    if (hasInit) {
        MissionMgr* missions = MissionMgr::Existing();
        npc->InitStateByMission(missions ? missions->CurMission() : nullptr);
    }
    return true;
}

void NPCMgr::RemoveNpc(NPCBase* npc) {
    if (!npc) return;
    auto it = allNPC.find(npc->npcId);
    // The entry must hold this very person. If two share id 3, the second was refused at
    // registration, and its destruction must not remove the first.
    if (it == allNPC.end() || it->second.get() != npc) {
        engine::Debug::LogError(std::to_string(npc->npcId) + "不在NPC列表中");
        return;
    }
    allNPC.erase(it);
}

NPCBase* NPCMgr::GetNpc(int id) {
    auto it = allNPC.find(id);
    if (it == allNPC.end() || !it->second) {
        engine::Debug::LogError("不包含id为" + std::to_string(id) + "的NPC");
        return nullptr;
    }
    return it->second.get();
}

void NPCMgr::Init() {
    if (hasInit) return;
    hasInit = true;
    MissionMgr* missions = MissionMgr::Existing();
    ChangeNpcMission(missions ? missions->CurMission() : nullptr);
}

void NPCMgr::ChangeNpcMission(const MissionInfo* mission) {
    for (auto& [id, npc] : allNPC)
        if (npc) npc->InitStateByMission(mission);
}

// --- fading out ---

void NPCBase::CollectRenders() {
    renders.clear();
    for (engine::Renderer* r : gameObject()->GetComponentsInChildren<engine::Renderer>(true))
        renders.emplace_back(r);
}

void NPCBase::DoDisappear() {
    // Each frame takes off a share of what is left. At 60 frames a second the share is 1/30, so
    // alpha falls below 0.01 after about 136 frames, some 2.3 seconds. The cap at 1 keeps a frame
    // longer than half a second from pushing alpha below zero.
    renderAlpha = glm::mix(renderAlpha, 0.f, std::min(1.f, 2.f * engine::Time::deltaTime()));
    for (const auto& r : renders) {
        if (!r) continue;
        std::vector<std::shared_ptr<engine::Material>> mats = r->materials();
        if (mats.empty()) mats.push_back(r->material());
        for (const auto& m : mats)
            if (m) m->SetColor(engine::Color{1.f, 1.f, 1.f, renderAlpha});
    }
    if (renderAlpha >= kFadeEnd) return;
    // Leaving Disappear stops Update from coming back here, so one fade makes one report.
    SetState(NPCSTATE::Idle);
    // The mission this person belongs to; a person bound to none reports nothing.
    const int mission = bindMissionId != -1 ? bindMissionId : relatedMissionId;
    if (mission != -1)
        if (MissionMgr* missions = MissionMgr::Instance()) missions->SetConvoyNpcOver(mission);
}

}  // namespace Rotmarch
