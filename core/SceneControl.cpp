#include "core/SceneControl.h"

#include "core/DynamicData.h"
#include "core/GameApp.h"
#include "core/GameHooks.h"
#include "engine/core/FieldTraits.h"
#include "screens/UIMgr.h"

namespace Rotmarch {

ENGINE_REGISTER_COMPONENT(SceneControl)

void SceneControl::Describe(engine::Describer& d) {
    engine::Component::Describe(d);
}

void SceneControl::Awake() {
    DynamicData* data = DynamicData::Instance();
    UIMgr* ui = UIMgr::Instance();
    if (!data || !ui) return;  // the singleton lookup has logged why
    if (data->isInit) {
        ui->ShowUI(UIPage::UILevel, {data->playerEquiGunIndex, 0});
        return;
    }
    GameHooks::timeMgrInit()();
    GameHooks::loadDailyTaskRecorder()();
    GameHooks::achievementInit()();
    GameApp& app = GameApp::GetInstance();
    if (!app.InitConfigDataAndGameRecorder()) return;
    // Written on every first start, also right after a load.
    app.Save();
    ui->ShowUI(UIPage::UICover, {});
    data->isInit = true;
}

}  // namespace Rotmarch
