/*
 * Runs named callbacks on a timer. The registry creates an object with a TimeTask for each name,
 * and the task then counts frame time in its own Update and calls back when the interval has
 * passed. State links the two: a task advances only while it is kDoing, so setting kFinish
 * silences it.
 */
#include "legacy2d/TaskMangager.h"

#include <memory>

#include "engine/core/Debug.h"
#include "engine/core/FieldTraits.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Str.h"
#include "engine/core/Time.h"

namespace legacy2d {

ENGINE_REGISTER_COMPONENT(Task)
ENGINE_REGISTER_COMPONENT(TimeTask)

namespace {
// Holds the one registry for both Instance, which fills it on demand, and Reset, which empties it.
std::unique_ptr<TaskMangager>& Slot() {
    static std::unique_ptr<TaskMangager> s_intance;
    return s_intance;
}
}  // namespace

void Task::ExecuteCallback(bool bFinish) {
    if (m_Callback) {
        m_Callback(m_CallbackParam, m_AttachParam, bFinish);
        ++m_iCallTimes;
    }
    // Set after the callback returns, so a state the callback itself sets is overwritten here.
    m_State = enTaskState::kFinish;
}

void TimeTask::Update() {
    if (m_State != enTaskState::kDoing) return;
    m_fDuringTime += engine::Time::deltaTime();
    if (m_fDuringTime < m_fCallBackTime) return;
    // The final call comes one interval after the limit is reached: with an interval of 2 s and a
    // limit of 3, calls fall at about 2, 4 and 6 s, then the final one at about 8 s.
    if (m_iMaxCallTimes > 0 && m_iCallTimes >= m_iMaxCallTimes) {
        ExecuteCallback(true);
        return;
    }
    ExecuteCallback(false);
    // Time beyond the interval is dropped, so a long frame causes one call rather than several and
    // later calls shift accordingly.
    m_fDuringTime = 0;
    // ExecuteCallback has just marked the task finished; this keeps it repeating.
    m_State = enTaskState::kDoing;
}

TaskMangager& TaskMangager::Instance() {
    auto& s = Slot();
    if (!s) s = std::make_unique<TaskMangager>();
    return *s;
}

void TaskMangager::Reset() {
    Slot().reset();
}

bool TaskMangager::AddTimeTask(const std::string& taskname, float calltime, int maxCallNum, CallbackFunc func,
                               std::any param, std::any attach, bool bGlobal) {
    if (m_TaskMap.Has(taskname)) return false;
    engine::GameObject* obj = engine::GameObject::Create(taskname);
    m_TaskMap.SetProp(taskname, obj);
    auto* task = obj->AddComponent<TimeTask>();
    task->SetCallbackParam(std::move(param));
    task->SetAttachParam(std::move(attach));
    task->SetCallback(std::move(func));
    task->SetGlobal(bGlobal);
    task->SetCallbackTime(calltime);
    task->SetMaxCallTimes(maxCallNum);
    if (bGlobal) engine::DontDestroyOnLoad(obj);
    return true;
}

Task* TaskMangager::GetTask(const std::string& taskname) const {
    engine::GameObject* obj = m_TaskMap.GetGameObject(taskname);
    if (!obj) return nullptr;
    return dynamic_cast<Task*>(obj->GetComponent("Task"));
}

void TaskMangager::RemoveTask(const std::string& taskname) {
    if (!m_TaskMap.Has(taskname)) {
        engine::Debug::Log(
            engine::Str("dont fint the Task = ", taskname, " : ", engine::Random::Range(0, 1000)));
        return;
    }
    engine::GameObject* obj = m_TaskMap.GetGameObject(taskname);
    // Frees the name even when the object has already gone, so that it can be added again.
    m_TaskMap.RemoveProp(taskname);
    // A non-global task is ended too: left alone it would call back until its scene unloads
    // although nobody can reach it by name any more.
    if (!obj) return;
    // Finishing the task first makes its Update return early, whatever the moment the object goes
    // away.
    if (auto* task = dynamic_cast<Task*>(obj->GetComponent("Task"))) task->SetState(enTaskState::kFinish);
    engine::Destroy(obj);
}

}  // namespace legacy2d
