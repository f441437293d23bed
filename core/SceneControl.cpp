/*
 * Picks the menu's opening screen by the isInit flag held in DynamicData.
 */
#include "core/SceneControl.h"

#include "core/DynamicData.h"
#include "core/GameApp.h"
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
    // The flag is set only once StartUp has succeeded, so after a failed start-up the next Awake
    // runs the chain again.
    if (!GameApp::GetInstance().StartUp()) return;
    ui->ShowUI(UIPage::UICover, {});
    data->isInit = true;
}

}  // namespace Rotmarch
