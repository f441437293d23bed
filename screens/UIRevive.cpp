#include "screens/UIRevive.h"

#include <cmath>
#include <sstream>

#include "battle/GameScene.h"
#include "core/DynamicData.h"
#include "core/GameApp.h"
#include "core/GameState.h"
#include "core/TipType.h"
#include "enemies/EndlessModeCtrl.h"
#include "enemies/LevelCtrl.h"
#include "engine/core/Debug.h"
#include "engine/core/FieldTraits.h"
#include "engine/core/Time.h"
#include "engine/ui/Text.h"
#include "screens/AdEmpty.h"
#include "screens/UIMgr.h"

namespace Rotmarch {

ENGINE_REGISTER_COMPONENT(UIRevive)

void UIRevive::Describe(engine::Describer& d) {
    BaseUI::Describe(d);
    d.Field("delay", &UIRevive::delay);
    d.Field("time", &UIRevive::time);
    d.Method("OnDiamondRevivePressed", &UIRevive::OnDiamondRevivePressed);
    d.Method("OnADRevivePressed", &UIRevive::OnADRevivePressed);
}

void UIRevive::RefreshPage(const std::vector<int>& param) {
    (void)param;
    if (time) {
        std::ostringstream s;
        s << delay;  // the float's default text form: "5", "4.5"
        time->text = s.str();
    }
    if (GameScene* scene = GameApp::GetInstance().GetGameScene()) scene->EnablePlayer(false);
}

void UIRevive::OnKeyBackPressed() {}

void UIRevive::Update() {
    if (!isStarted || delay == 0.f) return;
    // The offer waits for the person to decide on a video and for the video's answer: a revive
    // paid for with a video must still find the offer open.
    if (AdEmpty::RewardPending()) return;
    // Game time: the count stands still while game time is stopped.
    delay -= engine::Time::deltaTime();
    if (delay <= 0.f) {
        delay = 0.f;
        if (time) time->text = "0";
        Expire();
        return;
    }
    if (time) time->text = std::to_string(static_cast<int>(delay));
}

void UIRevive::Expire() {
    GameScene* scene = GameApp::GetInstance().GetGameScene();
    const bool endless = scene && scene->GetLevelTarget() == LevelTarget::ENDLESS;
    UIMgr* mgr = UIMgr::Instance();
    if (!mgr) return;
    // Nothing of this screen is touched after it is closed: closing destroys it at once.
    mgr->HideUI(UIPage::UIRevive);
    if (endless) {
        // The endless wave loop owns the loss of an endless run: its result screen opens.
        if (EndlessModeCtrl* ctrl = scene->GetEndlessCtrl()) {
            ctrl->Fail();
            return;
        }
        engine::Debug::LogError(
            "UIRevive: this endless level has no object \"EndlessModeCtrl\" to end the run; "
            "the level is lost instead");
    }
    mgr->ShowUI(UIPage::UIFail, {});
}

void UIRevive::OnDiamondRevivePressed() {
    GameApp& app = GameApp::GetInstance();
    if (!app.gameState || !app.GetGameState().Alert_diamond(-kDiamondPrice)) {
        // Short of diamonds: nothing is spent, the toast says so and the count goes on.
        if (UIMgr* mgr = UIMgr::Instance())
            mgr->ShowUI(UIPage::UIShowTip, {0, static_cast<int>(TipType::DIAMOND_NOT_ENOUGH)});
        return;
    }
    Revive();
}

void UIRevive::OnADRevivePressed() {
    AdEmpty* ads = AdEmpty::Get();
    if (!ads) return;
    // Held weakly: the answer may come after the offer has closed.
    engine::Ref<UIRevive> self(this);
    ads->ShowRewardPanel(kDialogText, [self] {
        if (!self) return;
        self->isStarted = false;
        self->Revive();
    });
}

void UIRevive::Revive() {
    GameScene* scene = GameApp::GetInstance().GetGameScene();
    if (scene) {
        scene->DoRevive();
        scene->SetPlayingState(PlayingState::GamePlaying);
    }
    if (DynamicData* data = DynamicData::Instance()) ++data->reviveNum;
    UIMgr* mgr = UIMgr::Instance();
    // Nothing of this screen is touched after it is closed: closing destroys it at once.
    if (mgr) mgr->HideUI(UIPage::UIRevive);
    if (scene) scene->EnablePlayer(true);
}

}  // namespace Rotmarch
