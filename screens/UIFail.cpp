/*
 * Mutes the battle when the page is refreshed, then lets a single touch run the way out: the scene
 * change is announced, the screen fades, and the level data is cleared and saved.
 */
#include "screens/UIFail.h"

#include "battle/GameScene.h"
#include "core/DynamicData.h"
#include "core/GameApp.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Debug.h"
#include "engine/core/FieldTraits.h"
#include "engine/core/GameObject.h"
#include "screens/AdEmpty.h"
#include "screens/UIComplete.h"
#include "screens/UIMgr.h"

namespace Rotmarch {

ENGINE_REGISTER_COMPONENT(UIFail)

void UIFail::Describe(engine::Describer& d) {
    BaseUI::Describe(d);
}

void UIFail::Awake() {
    engine::Debug::Log("失败");
    if (AdEmpty* ads = AdEmpty::Get()) ads->ADShowChaPing();
}

void UIFail::RefreshPage(const std::vector<int>& param) {
    (void)param;
    if (GameScene* scene = GameApp::GetInstance().GetGameScene()) scene->StopAllEnemy();
    // The level music plays on the battle camera.
    if (engine::GameObject* cam = engine::GameObject::Find("Main Camera"))
        if (auto* music = cam->GetComponent<engine::AudioSource>()) music->volume = 0.f;
}

void UIFail::OnKeyBackPressed() {}

void UIFail::OnPointerDown(engine::PointerEventData& e) {
    (void)e;
    if (isTouched) return;
    // Set before the fade begins, since further touches can arrive while it runs and would start a
    // second exit.
    isTouched = true;
    if (UIMgr* mgr = UIMgr::Instance()) mgr->DoChangeScene();
    FadeOutToMenu([] {
        // Clearing comes before Save so that the saved state no longer holds the lost level's
        // data.
        if (DynamicData* data = DynamicData::Instance()) data->ClearLevelData(true, false);
        GameApp::GetInstance().Save();
    });
}

}  // namespace Rotmarch
