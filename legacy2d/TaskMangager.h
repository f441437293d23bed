#pragma once
// Named, repeating timed callbacks. The registry makes one scene object per task, named after the
// task and carrying a TimeTask; a global task's object survives scene loads.
#include <any>
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "legacy2d/PropUtils.h"

namespace legacy2d {

enum class enTaskState { kReady = 0, kDoing = 1, kFinish = 2 };

// (callback value, attach value, whether this is the final call)
using CallbackFunc = std::function<void(const std::any& param, const std::any& attach, bool bFinish)>;

class Task : public engine::Component {
    ENGINE_COMPONENT(Task)
public:
    enTaskState State() const { return m_State; }
    void SetState(enTaskState s) { m_State = s; }
    void SetAttachParam(std::any v) { m_AttachParam = std::move(v); }
    void SetCallbackParam(std::any v) { m_CallbackParam = std::move(v); }
    void SetCallback(CallbackFunc f) { m_Callback = std::move(f); }
    int CallTimes() const { return m_iCallTimes; }
    bool Global() const { return m_Global; }
    void SetGlobal(bool g) { m_Global = g; }

    // One call; the task is finished afterwards unless the caller sets it running again.
    void ExecuteCallback(bool bFinish);

    static void Describe(engine::Describer& d) { engine::Component::Describe(d); }

protected:
    enTaskState m_State = enTaskState::kDoing;
    std::any m_AttachParam;
    std::any m_CallbackParam;
    CallbackFunc m_Callback;
    int m_iCallTimes = 0;
    bool m_Global = false;
};

class TimeTask : public Task {
    ENGINE_COMPONENT_DERIVED(TimeTask, Task)
public:
    void SetCallbackTime(float t) { m_fCallBackTime = t; }
    // Ordinary calls before the final one; 0 or less: no limit.
    void SetMaxCallTimes(int n) { m_iMaxCallTimes = n; }

    void Update() override;

    static void Describe(engine::Describer& d) { Task::Describe(d); }

private:
    float m_fDuringTime = 0;
    float m_fCallBackTime = 0;
    int m_iMaxCallTimes = 0;
};

class TaskMangager {
public:
    static TaskMangager& Instance();

    // False when the name is taken (also by a finished task or one whose scene is gone).
    bool AddTimeTask(const std::string& taskname, float calltime, int maxCallNum, CallbackFunc func,
                     std::any param, std::any attach, bool bGlobal);
    // The task of that name while its object exists, else null.
    Task* GetTask(const std::string& taskname) const;
    // Forgets the name and ends the task's object, so its callbacks stop.
    void RemoveTask(const std::string& taskname);

    // A new engine run starts with an empty registry.
    static void Reset();

private:
    PropUtils m_TaskMap;
};

}  // namespace legacy2d
