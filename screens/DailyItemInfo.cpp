/*
 * Fills one daily task row and carries out its go button. Init reads the task's target, energy and
 * today's count from DailyTaskMgr and sets the texts, the button and the done mark from them. A
 * press branches on the same task type: level tasks choose an id, set the game mode and go through
 * StartLevel, the lottery replaces the daily screen directly, and the gun tasks cross to the
 * weapon screen behind two fades. Init also stores the daily screen in ui, which tips and the
 * lottery branch use, so it has to run before presses.
 */
#include "screens/DailyItemInfo.h"

#include <algorithm>

#include "core/DailyTaskMgr.h"
#include "core/DynamicData.h"
#include "core/GameApp.h"
#include "core/GameMode.h"
#include "core/GameState.h"
#include "core/TimeMgr.h"
#include "engine/core/FieldTraits.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "screens/FadeAnimationScript.h"
#include "screens/UIDaily.h"
#include "screens/UILevel.h"
#include "screens/UIMgr.h"

namespace Rotmarch {

// The anonymous helpers below serve only the level branches of OnGoPressed.
ENGINE_REGISTER_COMPONENT(DailyItemInfo)

namespace {

// Adds 1 because the upper bound of Range is exclusive while the level tables name their last id:
// {2000, 2001} becomes Range(2000, 2002), which gives 2000 or 2001.
int RandomLevel(const int (&range)[2]) {
    return engine::Random::Range(range[0], range[1] + 1);
}

// The story progress that the open-level limits are held against. A limit is one above the level
// its tip names: the endless tip asks for level 7 to be finished, and the limit is 8, the level
// open after it.
int MaxLevelId() {
    return GameApp::GetInstance().GetGameState().GetMaxLevelID();
}

}  // namespace

// The strings are the keys templates use, so changing one cuts the field off from templates
// already authored, while the C++ member can be renamed freely.
void DailyItemInfo::Describe(engine::Describer& d) {
    engine::Component::Describe(d);
    d.Field("enegeryNum", &DailyItemInfo::enegeryNum);
    d.Field("taskName", &DailyItemInfo::taskName);
    d.Field("taskDesc", &DailyItemInfo::taskDesc);
    d.Field("numOfTimes", &DailyItemInfo::numOfTimes);
    d.Field("btnGo", &DailyItemInfo::btnGo);
    d.Field("complete", &DailyItemInfo::complete);
    // "type" names the component itself in templates, so the field is authored as "task".
    d.Field("task", &DailyItemInfo::type);
    d.Field("_taskName", &DailyItemInfo::_taskName);
    d.Field("_taskDesc", &DailyItemInfo::_taskDesc);
    d.Method("OnGoPressed", &DailyItemInfo::OnGoPressed);
}

// Lists the tasks without a button, so a new DailyTask value gets one unless it is added here, and
// its press does nothing until OnGoPressed has a case for it.
bool DailyItemInfo::HasGoButton(DailyTask task) {
    return task != DailyTask::CONSUME_CASH && task != DailyTask::CONSUME_DIA &&
           task != DailyTask::KILL_ZOMBIE && task != DailyTask::HEADSHOT;
}

void DailyItemInfo::Init(UIDaily* daily) {
    ui = daily;
    const DailyTaskMgr* tasks = DailyTaskMgr::Instance();
    const int t = static_cast<int>(type);
    // Guards both table reads below: a type outside the tables shows "+0" and "0/0" and never
    // counts as complete.
    const bool known = t >= 0 && t < kDailyTaskCount;
    maxNum = tasks && known ? tasks->DailyMaxNum[static_cast<size_t>(t)] : 0;
    _enegeryNum = tasks && known ? tasks->DailyEnegery[static_cast<size_t>(t)] : 0;
    // Caps the shown count at the target, so 7 done of 5 reads "5/5". The inner max keeps the
    // upper bound from falling below 0, which std::clamp does not allow.
    const int count = std::clamp(tasks ? tasks->GetDailyTaskNum(type) : 0, 0, std::max(maxNum, 0));
    isComplete = known && count >= maxNum;
    if (enegeryNum) enegeryNum->text = "+" + std::to_string(_enegeryNum);
    if (taskName) taskName->text = _taskName;
    if (taskDesc) taskDesc->text = _taskDesc;
    if (numOfTimes) numOfTimes->text = std::to_string(count) + "/" + std::to_string(maxNum);
    if (btnGo) btnGo->gameObject()->SetActive(!isComplete && HasGoButton(type));
    if (complete) complete->SetActive(isComplete);
}

void DailyItemInfo::Tip(const char* text) {
    if (ui) ui->ShowTip(text);
}

// The endless, defend and reward branches make all their checks before they change anything, so a
// refused press leaves the game mode, counts and cool-down as they were.
void DailyItemInfo::OnGoPressed() {
    DynamicData* data = DynamicData::Instance();
    if (!data) return;
    switch (type) {
        case DailyTask::NORMAL_LEVEL:
            data->SetGameMode(GameMode::NORMAL);
            StartLevel(MaxLevelId());
            break;
        case DailyTask::ENDLESS_LEVEL: {
            if (MaxLevelId() < kEndlessOpenLevel) {
                Tip(kEndlessLockedTip);
                return;
            }
            const int level = RandomLevel(kEndlessLevels);
            // Tested here although StartLevel tests it again: by then the mode would be switched,
            // and the endless task would be counted for a level that never began.
            if (!UILevel::LevelSceneBuilt(level)) return;
            data->SetGameMode(GameMode::ENDLESS);
            StartLevel(level);
            // The endless task counts on the start of the level, not on its end.
            if (DailyTaskMgr* tasks = DailyTaskMgr::Instance())
                tasks->AddDailyTaskNum(DailyTask::ENDLESS_LEVEL, 1, true);
            break;
        }
        case DailyTask::DEFEND_LEVEL: {
            if (MaxLevelId() < kDefendOpenLevel) {
                Tip(kDefendLockedTip);
                return;
            }
            const int level = RandomLevel(kDefendLevels);
            if (!UILevel::LevelSceneBuilt(level)) return;
            data->SetGameMode(GameMode::DEFEND);
            StartLevel(level);
            break;
        }
        case DailyTask::REWARD_LEVEL: {
            if (MaxLevelId() < kRewardOpenLevel) {
                Tip(kRewardLockedTip);
                return;
            }
            // The level select underneath knows whether the cool-down is over; without one the
            // cool-down itself says.
            bool ready = false;
            // With neither a level select nor a TimeMgr to ask, ready stays false and the press
            // ends in the tip.
            UIMgr* mgr = UIMgr::Instance();
            if (auto* level = mgr ? dynamic_cast<UILevel*>(mgr->GetUI(UIPage::UILevel)) : nullptr)
                ready = level->GetIsRewardModeReady();
            else if (const TimeMgr* time = TimeMgr::Existing())
                ready = time->RewardModeColdDown() <= 0.f;
            if (!ready) {
                Tip(kRewardNotReadyTip);
                return;
            }
            const int level = RandomLevel(kRewardLevels);
            // Nothing is spent on a level that cannot start: the cool-down starts with the level.
            if (!UILevel::LevelSceneBuilt(level)) return;
            data->SetGameMode(GameMode::REWARD);
            // Recorded before StartLevel, which loads the level at once when there is no fader.
            if (TimeMgr* time = TimeMgr::Instance()) time->SaveTimeRecorder("rewardtimespan");
            StartLevel(level);
            break;
        }
        case DailyTask::LOTTERY:
            if (UIMgr* mgr = UIMgr::Instance()) {
                if (ui) CloseScreen(ui.get());
                mgr->ShowUI(UIPage::UILottery, {});
            }
            break;
        case DailyTask::UPGRADE_GUN:
        case DailyTask::BUY_GUN:
            SwapToWeaponScreen();
            break;
        default:
            break;
    }
}

// LoadSelectedLevel takes no argument, so the id travels in SelectLevel and must be stored before
// the load. With a fader the load waits until the screen is black.
void DailyItemInfo::StartLevel(int levelId) {
    DynamicData* data = DynamicData::Instance();
    if (!data || !UILevel::LevelSceneBuilt(levelId)) return;
    data->SelectLevel = levelId;
    if (UIMgr* mgr = UIMgr::Instance()) mgr->SetUIEnable(false);
    if (FadeAnimationScript* fader = FadeAnimationScript::GetInstance())
        fader->FadeInBlack(&UILevel::LoadSelectedLevel);
    else
        UILevel::LoadSelectedLevel();
}

// The screens stay disabled from the press until the second fade has ended, about 0.6 s with both
// fades at kSwapFade. Without a fader the swap runs at once and enables them again itself.
void DailyItemInfo::SwapToWeaponScreen() {
    UIMgr* mgr = UIMgr::Instance();
    if (!mgr) return;
    mgr->SetUIEnable(false);
    // Runs when black; the daily screen (with this row) and the level select go at its start.
    auto swap = [] {
        // The lambda captures nothing and looks everything up again, because the row that started
        // it goes with the daily screen.
        UIMgr* m = UIMgr::Instance();
        if (!m) return;
        m->HideUI(UIPage::UIDaily);
        m->HideUI(UIPage::UILevel);
        const DynamicData* data = DynamicData::Instance();
        m->ShowUI(UIPage::UISelectGun, {data ? data->playerEquiGunIndex : 0, 0});
        FadeAnimationScript* fader = FadeAnimationScript::GetInstance();
        if (!fader) {
            m->SetUIEnable(true);
            return;
        }
        // Starts from inside the first fade's callback, which FadeAnimationScript::LateUpdate
        // allows for.
        fader->FadeOutBlack(kSwapFade, [] {
            if (UIMgr* again = UIMgr::Instance()) again->SetUIEnable(true);
        });
    };
    if (FadeAnimationScript* fader = FadeAnimationScript::GetInstance())
        fader->FadeInBlack(kSwapFade, std::move(swap));
    else
        swap();
}

}  // namespace Rotmarch
