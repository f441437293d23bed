/*
 * Mirrors the daily tasks' ready-box signal on redPoint, from Start, which takes over the
 * manager's single callback, until OnDestroy, which clears it if this dot still holds it.
 */
#include "screens/DayMissionPointLogic.h"

#include "core/DailyTaskMgr.h"
#include "engine/core/FieldTraits.h"
#include "engine/core/GameObject.h"

namespace Rotmarch {

ENGINE_REGISTER_COMPONENT(DayMissionPointLogic)

void DayMissionPointLogic::Describe(engine::Describer& d) {
    engine::Component::Describe(d);
    d.Field("redPoint", &DayMissionPointLogic::redPoint);
}

void DayMissionPointLogic::Start() {
    DailyTaskMgr* mgr = DailyTaskMgr::Instance();
    if (!mgr) return;
    engine::Ref<DayMissionPointLogic> self(this);
    // Captures a Ref instead of this, so a call after the dot is gone finds null and does nothing.
    mgr->RefreshDayMissionBtn = [self](bool ready) {
        if (DayMissionPointLogic* dot = self.get()) dot->Show(ready);
    };
    installed_ = this;
    // The new listener has not been called yet, so the present state is shown here.
    Show(mgr->GetHasReadyBox());
}

void DayMissionPointLogic::OnDestroy() {
    if (installed_.get() != this) return;
    installed_ = nullptr;
    if (DailyTaskMgr* mgr = DailyTaskMgr::Existing()) mgr->RefreshDayMissionBtn = nullptr;
}

void DayMissionPointLogic::Show(bool ready) {
    if (engine::GameObject* dot = redPoint.get()) dot->SetActive(ready);
}

}  // namespace Rotmarch
