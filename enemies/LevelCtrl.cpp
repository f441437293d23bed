/*
 * Feeds spawner reports, battle counts and a countdown into one end point, Reached, which wins the
 * battle or remembers the win for later. Awake hooks the callbacks; the counts arrive through
 * DynamicData's listeners, while the clock runs in Update once StartMission has loaded curNum.
 * Reached goes through Win to WinBattle, which checks the play state, and a win blocked by a pause
 * or the revive offer is tried again from Update. Progress texts leave through uiCallBack.
 */
#include "enemies/LevelCtrl.h"

#include <cstdio>
#include <utility>

#include "battle/GameScene.h"
#include "core/DynamicData.h"
#include "core/GameApp.h"
#include "enemies/BaseEnemySpawn.h"
#include "engine/core/Debug.h"
#include "engine/core/FieldTraits.h"
#include "engine/core/GameObject.h"
#include "engine/core/Str.h"
#include "engine/core/Time.h"
#include "screens/UIMgr.h"

namespace Rotmarch {

ENGINE_REGISTER_COMPONENT(LevelCtrl)

void LevelCtrl::Describe(engine::Describer& d) {
    engine::Component::Describe(d);
    d.Field("teachObject", &LevelCtrl::teachObject);
    d.Field("enemySpawn", &LevelCtrl::enemySpawn);
    d.Field("canCountTime", &LevelCtrl::canCountTime);
    d.Field("target", &LevelCtrl::target);
    d.Field("targetNum", &LevelCtrl::targetNum);
    d.Field("TargetDesc", &LevelCtrl::TargetDesc);
    d.Method("StartMission", &LevelCtrl::StartMission);
}

void LevelCtrl::Awake() {
    HookSpawners();
}

// Spawner callbacks are set for every target, so clearing the list wins a level whatever its
// objective. The lambdas hold a Ref and test it before use, since a spawner or DynamicData may
// call after this component is gone.
void LevelCtrl::HookSpawners() {
    if (hooked_) return;
    hooked_ = true;
    engine::Ref<LevelCtrl> self(this);
    for (const auto& ref : enemySpawn)
        if (BaseEnemySpawn* spawner = ref.get())
            spawner->allEnemyDie = [self](engine::GameObject* obj) {
                if (self) self->OnAllEnemyDie(obj);
            };
    if (target == LevelTarget::NONE || target == LevelTarget::ENDLESS) return;
    DynamicData* data = DynamicData::Instance();
    if (!data) return;
    data->killNumListener = [self](int n) {
        if (self) self->KillNumChanged(n);
    };
    data->headShotNumListener = [self](int n) {
        if (self) self->HeadShotNumChanged(n);
    };
    data->bossKillListener = [self](int n) {
        if (self) self->KillBossNumChanged(n);
    };
}

void LevelCtrl::OnDestroy() {
    if (DynamicData* data = DynamicData::Existing()) {
        data->killNumListener = nullptr;
        data->headShotNumListener = nullptr;
        data->bossKillListener = nullptr;
    }
}

void LevelCtrl::OnAllEnemyDie(engine::GameObject* obj) {
    engine::Debug::Log("ALL ENEMY DIE");
    if (obj) {
        // Matched by object name, and just the first match goes, so two spawners sharing a name
        // need two reports. Erasing invalidates the iterator, hence the break.
        for (auto it = enemySpawn.begin(); it != enemySpawn.end(); ++it) {
            BaseEnemySpawn* spawner = it->get();
            if (spawner && spawner->gameObject()->name() == obj->name()) {
                enemySpawn.erase(it);
                break;
            }
        }
    }
    engine::Debug::Log(engine::Str("Enemy Spawn : ", enemySpawn.size()));
    if (enemySpawn.empty()) Reached();
}

void LevelCtrl::KillNumChanged(int count) {
    CountChanged(LevelTarget::KILL_ENEMY, count);
}
void LevelCtrl::HeadShotNumChanged(int count) {
    CountChanged(LevelTarget::HEADSHOT, count);
}
void LevelCtrl::KillBossNumChanged(int count) {
    CountChanged(LevelTarget::KILL_BOSS, count);
}

// For the count targets curNum holds the count, for the timed ones the seconds left. The equality
// test calls Reached on the exact number and not on later counts: with targetNum 20, a count of 20
// reaches it, while 21 just sends "21/20".
void LevelCtrl::CountChanged(LevelTarget which, int count) {
    if (target != which) return;
    curNum = static_cast<float>(count);
    if (count == targetNum) Reached();
    SendProgress(engine::Str(count, "/", targetNum), true);
}

void LevelCtrl::Update() {
    GameScene* scene = GameApp::GetInstance().GetGameScene();
    const bool playing = scene && scene->PlayingState() == PlayingState::GamePlaying;
    // Runs before the clock's early returns, so a waiting win is taken for count targets too.
    if (winPending_ && playing) {
        winPending_ = false;
        Win();
    }
    // curNum is 0 before StartMission and again after the countdown ends, so this test also keeps
    // the clock from reaching its goal twice.
    if (!canCountTime || !startMission || curNum == 0.f) return;
    if (target != LevelTarget::SURVIVOR && target != LevelTarget::DEFEND) return;
    // Won some other way (the listed spawners, the exit): the clock has nothing left to decide.
    // Outside play (the revive offer, a pause) it holds, so it cannot run out unwon.
    if (won_ || !playing) return;
    curNum -= engine::Time::deltaTime();
    if (curNum <= 0.f) {
        curNum = 0.f;
        Reached();
    }
    // The cast cuts the fraction: 59.98 seconds left shows as "59".
    SendProgress(engine::Str(static_cast<int>(curNum)), false);
}

std::string LevelCtrl::ObjectiveText(LevelTarget t, int n) {
    switch (t) {
        case LevelTarget::KILL_ENEMY:
            return engine::Str("Kill ", n, " zombies.");
        case LevelTarget::HEADSHOT:
            return engine::Str("Shoot the head ", n, " times.");
        case LevelTarget::KILL_BOSS:
            return "Hunt the BOSS.";
        case LevelTarget::SURVIVOR:
            return engine::Str("Hold for ", n, " seconds.");
        case LevelTarget::DEFEND:
            // The level's own seconds: a fixed "100" told the player of a 60 s hold to last 100.
            return engine::Str("Protect People ", n, " sec.");
        case LevelTarget::NONE:
        case LevelTarget::ENDLESS:
            break;
    }
    return {};
}

void LevelCtrl::SetUICallBack(StringParamDelegate cb) {
    if (target == LevelTarget::NONE || target == LevelTarget::ENDLESS) return;
    InvokeCallback(cb, ObjectiveText(target, targetNum));
}

void LevelCtrl::SetRewardNumCallBack(UICallBack cb) {
    uiCallBack = std::move(cb);
    SendProgress(engine::Str("0/", targetNum), false);
}

void LevelCtrl::SetUIType(SetLevelType cb) {
    if (target == LevelTarget::NONE) return;
    InvokeCallback(cb, target);
}

void LevelCtrl::StartMission() {
    startMission = true;
    curNum = static_cast<float>(targetNum);
}

// 3725 seconds gives "01:02:05": 3725 / 3600 = 1, the remaining 125 / 60 = 2, and 3725 % 60 = 5.
std::string LevelCtrl::ConvertToTimeType(int seconds) {
    char buf[48];
    std::snprintf(buf, sizeof buf, "%02d:%02d:%02d", seconds / 3600, seconds % 3600 / 60, seconds % 60);
    return buf;
}

void LevelCtrl::SendProgress(const std::string& text, bool needAction) {
    InvokeCallback(uiCallBack, text, needAction);
}

void LevelCtrl::Reached() {
    // Win returns false both when blocked and when the level was won before; testing won_ tells
    // these apart, so a won level does not become pending.
    if (Win() || won_) return;
    // Met while the revive offer or a pause is open: the win waits until play goes on, rather
    // than being lost (a count passes the number only once).
    GameScene* scene = GameApp::GetInstance().GetGameScene();
    if (scene &&
        (scene->PlayingState() == PlayingState::GameLose || scene->PlayingState() == PlayingState::GamePause))
        winPending_ = true;
}

bool LevelCtrl::Win() {
    if (won_) return false;
    if (!WinBattle()) return false;
    won_ = true;
    return true;
}

bool LevelCtrl::WinBattle() {
    GameScene* scene = GameApp::GetInstance().GetGameScene();
    if (!scene) {
        engine::Debug::LogWarning("LevelCtrl: no battle to win");
        return false;
    }
    // A loss (the revive offer is open), a pause or a win already taken keeps the level as it is.
    if (scene->PlayingState() != PlayingState::GamePlaying) return false;
    // The state changes before the screen opens: a further call then fails the GamePlaying test
    // above, and the win stands even if there is no UIMgr.
    scene->SetPlayingState(PlayingState::GameWin);
    if (UIMgr* ui = UIMgr::Instance()) ui->ShowUI(UIPage::UIComplete, {});
    return true;
}

}  // namespace Rotmarch
