#include "screens/UIComplete.h"

#include <cstdlib>

#include "battle/GameScene.h"
#include "core/DailyTaskMgr.h"
#include "core/DynamicData.h"
#include "core/GameApp.h"
#include "core/GameConfig.h"
#include "core/GameState.h"
#include "engine/core/Debug.h"
#include "engine/core/FieldTraits.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Text.h"
#include "screens/AdEmpty.h"
#include "screens/FadeAnimationScript.h"
#include "screens/UIMgr.h"

namespace Rotmarch {

ENGINE_REGISTER_COMPONENT(UIComplete)

namespace {

constexpr int kLastStoryLevel = 30;
constexpr int kFirstSpecialLevel = 1000;  // reward and defend levels have ids above this

void SetText(engine::Text* t, int value) {
    if (t) t->text = std::to_string(value);
}

}  // namespace

void FadeOutToMenu(NoneParamDelegate whenBlack) {
    auto leave = [whenBlack = std::move(whenBlack)] {
        InvokeCallback(whenBlack);
        if (DynamicData* data = DynamicData::Instance()) data->targetScene = "Main";
        engine::SceneManager::LoadScene("loading");
    };
    if (UIMgr* mgr = UIMgr::Instance()) mgr->SetUIEnable(false);
    FadeAnimationScript* fader = FadeAnimationScript::GetInstance();
    if (!fader) {
        leave();
        return;
    }
    fader->FadeInBlack(std::move(leave));
}

void UIComplete::Describe(engine::Describer& d) {
    BaseUI::Describe(d);
    d.Field("levelNum", &UIComplete::levelNum);
    d.Field("levelKill", &UIComplete::levelKill);
    d.Field("levelHeadShot", &UIComplete::levelHeadShot);
    d.Field("levelTotal", &UIComplete::levelTotal);
    d.Method("OnContinuePressed", &UIComplete::OnContinuePressed);
    d.Method("OnDoublePressed", &UIComplete::OnDoublePressed);
}

void UIComplete::Awake() {
    engine::Debug::Log("游戏结束");
    if (AdEmpty* ads = AdEmpty::Get()) ads->ADShowChaPing();
}

int UIComplete::LevelReward(int selectLevel) {
    GameApp& app = GameApp::GetInstance();
    if (!app.gameState) return 0;
    GameState& state = app.GetGameState();
    // Reward and defend levels pay from the highest open story level; their own record is not
    // needed for that, so a missing one does not cost the player the reward.
    const bool special = selectLevel > kFirstSpecialLevel;
    const int id = special ? state.GetMaxLevelID() : selectLevel;
    const LevelCfg* cfg = state.GetLevelData(id);
    if (!cfg) {
        engine::Debug::LogError(
            engine::Str("UIComplete: level ", id, " has no configuration record; the level reward is 0"));
        return 0;
    }
    const int r = std::abs(cfg->reward);
    return special ? 2 * r : r;
}

void UIComplete::RefreshPage(const std::vector<int>& param) {
    (void)param;
    GameApp& app = GameApp::GetInstance();
    if (GameScene* scene = app.GetGameScene()) {
        scene->StopAllEnemy();
        scene->EnablePlayer(false);
    }
    DynamicData* data = DynamicData::Instance();
    if (!data || !app.gameState) {
        engine::Debug::LogError("UIComplete: opened without the run data or the progress model");
        return;
    }
    // A level is paid once: not on a second refresh, and not by a second result screen when
    // both the objective and the battle's result open one.
    if (paid_) return;
    UIMgr* mgr = UIMgr::Instance();
    if (BaseUI* open = mgr ? mgr->GetUI(UIPage::UIComplete) : nullptr; open && open != this) {
        engine::Destroy(gameObject());
        return;
    }
    paid_ = true;

    const int selected = data->SelectLevel;
    const int reward = LevelReward(selected);
    const int kills = data->KillNum();
    const int headShots = 2 * data->HeadShotNum();
    totalNum = reward + kills + headShots;
    SetText(levelNum, reward);
    SetText(levelKill, kills);
    SetText(levelHeadShot, headShots);
    SetText(levelTotal, totalNum);

    GameState& state = app.GetGameState();
    state.Alert_cash(totalNum);

    const GameMode mode = data->gameMode();
    // Once the last story level is open, no win changes level state any more.
    if (mode == GameMode::NORMAL && state.GetMaxLevelID() != kLastStoryLevel) {
        state.CompleteLevel(selected);
        state.UnlockLevel(selected + 1);
    }
    if (DailyTaskMgr* tasks = DailyTaskMgr::Instance()) {
        if (mode == GameMode::NORMAL) tasks->AddDailyTaskNum(DailyTask::NORMAL_LEVEL, 1, true);
        if (mode == GameMode::REWARD) tasks->AddDailyTaskNum(DailyTask::REWARD_LEVEL, 1, true);
        if (mode == GameMode::DEFEND) tasks->AddDailyTaskNum(DailyTask::DEFEND_LEVEL, 1, true);
    }
    app.Save();
}

void UIComplete::OnKeyBackPressed() {
    OnContinuePressed();
}

void UIComplete::OnContinuePressed() {
    // One way out: a second press (or Double after Continue) would start a second fade.
    if (leaving_) return;
    leaving_ = true;
    FadeOutToMenu([] {
        if (DynamicData* data = DynamicData::Instance()) data->ClearLevelData(true, false);
    });
}

void UIComplete::OnDoublePressed() {
    // The double is paid once, and not after the way back has started.
    if (leaving_ || doubled_) return;
    AdEmpty* ads = AdEmpty::Get();
    if (!ads) return;
    // Held weakly: the reward may come after the screen has gone.
    engine::Ref<UIComplete> self(this);
    ads->ShowRewardPanel(kDialogText, [self] {
        GameApp::GetInstance().DoVideo(
            kVideoDouble,
            [self] {
                if (self) self->OnDoubleGranted();
            },
            nullptr);
    });
}

void UIComplete::OnDoubleGranted() {
    if (leaving_ || doubled_) return;
    doubled_ = true;
    SetText(levelTotal, 2 * totalNum);
    GameApp& app = GameApp::GetInstance();
    if (app.gameState) app.GetGameState().Alert_cash(totalNum);
    app.Save();
    leaving_ = true;
    FadeOutToMenu([] {
        if (DynamicData* data = DynamicData::Instance()) data->ClearLevelData(true, false);
    });
}

}  // namespace Rotmarch
