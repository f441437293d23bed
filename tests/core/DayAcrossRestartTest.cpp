// One day of play across a restart: tasks counted, a box claimed, the sign-in claimed, a free
// spin used on a reel that pays and saves; then the next day resets what belongs to a day and keeps
// what does not.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/DailyTaskMgr.h"
#include "core/DynamicData.h"
#include "core/GameApp.h"
#include "core/LotteryItem.h"
#include "core/SignManager.h"
#include "core/TimeMgr.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "screens/DailyBoxInfo.h"
#include "screens/DayMissionPointLogic.h"
#include "screens/DayReward.h"
#include "screens/UIMgr.h"
#include "tests/core/DaysFixture.h"

namespace {

using namespace daystest;
using namespace Rotmarch;

class DayAcrossRestartTest : public DaysTest {
public:
    GameState& state() { return GameApp::GetInstance().GetGameState(); }
    DailyTaskMgr* tasks() { return DailyTaskMgr::Existing(); }
    // An instance under the canvas, named before it wakes (as in a screen made in the editor).
    engine::GameObject* Place(const char* templateName, const char* name = nullptr) {
        engine::GameObject* canvas = engine::GameObject::Find("Canvas");
        if (!canvas) return nullptr;
        engine::GameObject* holder = engine::GameObject::Create("Holder", canvas->transform());
        holder->SetActive(false);
        engine::GameObject* obj =
            engine::Instantiate(engine::Resources::LoadTemplate(templateName), holder->transform());
        if (obj && name) obj->SetName(name);
        holder->SetActive(true);
        return obj;
    }
    DailyBoxInfo* Box(int index, int cash, int dia) {
        engine::GameObject* obj = Place("DailyBox");
        auto* box = obj ? obj->GetComponent<DailyBoxInfo>() : nullptr;
        if (box) box->Init(cash, dia, index, tasks()->GetDailyBoxGot(index));
        return box;
    }
    // A red dot beside the daily-task button, made as the editor would place it.
    engine::GameObject* Dot() {
        engine::GameObject* holder =
            engine::GameObject::Create("DailyBtn", engine::GameObject::Find("Canvas")->transform());
        engine::GameObject* red = engine::GameObject::Create("Red", holder->transform());
        holder->AddComponent<DayMissionPointLogic>()->redPoint = red;
        RunFrames(1);  // started
        return red;
    }
    int cash0 = 0, dia0 = 0;
};

TEST_F(DayAcrossRestartTest, ADayOfTasksBoxSignInAndSpinThenTheNextDay) {
    StartGame();
    cash0 = state().Cash();
    dia0 = state().Diamond();

    // Tasks: three story levels, six spins, forty kills (not saved by themselves), a gun bought.
    for (int i = 0; i < 3; ++i) tasks()->AddDailyTaskNum(DailyTask::NORMAL_LEVEL, 1, true);
    tasks()->AddDailyTaskNum(DailyTask::LOTTERY, 6, false);
    for (int i = 0; i < 40; ++i) DynamicData::Instance()->DoKillEnemy();
    tasks()->AddDailyTaskNum(DailyTask::BUY_GUN, 1, true);
    EXPECT_EQ(tasks()->GetDailyEnegeryNum(), 50);
    ExpectStored(
        {Text("dailyDateRecorderKey", "2026-3-7"), Int("NORMAL_LEVELTimes", 3), Int("LOTTERYTimes", 6),
         Int("KILL_ZOMBIETimes", 40), Int("BUY_GUNTimes", 1), Int("dailyBoxRecorderKey0", 0)},
        "tasks counted");
    engine::GameObject* red = Dot();
    EXPECT_TRUE(red->activeSelf());

    // Box 0: claimed once, paid once, through the progress model and the save file.
    DailyBoxInfo* box = Box(0, 300, 5);
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->boxRed->gameObject()->activeSelf());
    box->DoPressed();
    box->DoPressed();
    EXPECT_TRUE(box->isOpen);
    EXPECT_EQ(box->bg->sprite, box->open);
    EXPECT_FALSE(box->boxRed->gameObject()->activeSelf());
    EXPECT_NE(UIMgr::Existing()->GetUI(UIPage::UIGetReward), nullptr);
    EXPECT_EQ(state().Cash() - cash0, 300);
    EXPECT_EQ(state().Diamond() - dia0, 5);
    EXPECT_TRUE(red->activeSelf());  // box 1 is still ready
    Box(1, 0, 0)->DoPressed();
    EXPECT_FALSE(red->activeSelf());
    // A box that is not ready shows its overlay while held and pays nothing.
    DailyBoxInfo* shut = Box(2, 1000, 1000);
    engine::PointerEventData e;
    shut->OnPointerDown(e);
    EXPECT_TRUE(shut->pressed->activeSelf());
    shut->OnPointerUp(e);
    EXPECT_FALSE(shut->pressed->activeSelf());
    shut->DoPressed();
    EXPECT_EQ(state().Cash() - cash0, 300);

    // Sign-in: today's cell pays 500 and shows itself claimed.
    DayReward* day1 = Place("DayReward", "Day1")->GetComponent<DayReward>();
    ASSERT_NE(day1, nullptr);
    engine::Button* claim = day1->button()->GetComponent<engine::Button>();
    ASSERT_TRUE(claim->interactable);
    EXPECT_EQ(day1->RewardConut->text, "+500");
    claim->Press();
    EXPECT_FALSE(claim->interactable);
    EXPECT_EQ(day1->RewardConut->text, DayReward::kClaimedText);
    EXPECT_TRUE(day1->btnClose->activeSelf());
    EXPECT_EQ(state().Cash() - cash0, 800);

    // A free spin, on the first reel: it stops on a cell, pays it and saves.
    ASSERT_TRUE(TimeMgr::Existing()->DoLottery(0));
    LotteryItem* reel = Place("LotteryReel")->GetComponent<LotteryItem>();
    ASSERT_NE(reel, nullptr);
    bool paid = false;
    reel->ui = [&paid](int, bool enabled) { paid |= enabled; };
    const int cashBefore = state().Cash(), diaBefore = state().Diamond();
    const int ownedBefore = state().GetOwnedWeaponNum();
    engine::Random::Seed(7);
    reel->DoStart(1, 0);
    for (int i = 0; i < 600 && !paid; ++i) RunFrames(1);
    ASSERT_TRUE(paid);
    const int spinCash = state().Cash() - cashBefore, spinDia = state().Diamond() - diaBefore;
    const int owned = state().GetOwnedWeaponNum();
    EXPECT_EQ((spinCash > 0) + (spinDia > 0) + (owned == ownedBefore + 1), 1) << "one reward, paid once";
    ExpectStored(
        {Int("dailyBoxRecorderKey0", 1), Int("dailyBoxRecorderKey1", 1), Int("dailyBoxRecorderKey2", 0),
         Int("seven_day_login_num", 2), Int("seven_day_login_reward_state", 1), Int("login_num", 1),
         Int("lotterytimes", 2), Text("lotterystate", "1_0_0")},
        "box, sign-in and spin");

    // Closed and started again 100 s later the same day: all of it holds.
    Restart(100);
    EXPECT_EQ(state().Cash() - cash0, 800 + spinCash);
    EXPECT_EQ(state().Diamond() - dia0, 5 + spinDia);
    EXPECT_EQ(state().GetOwnedWeaponNum(), owned);  // the spin's reward was saved with it
    EXPECT_EQ(tasks()->GetDailyTaskNum(DailyTask::KILL_ZOMBIE), 40);
    EXPECT_TRUE(tasks()->GetDailyBoxGot(0));
    EXPECT_EQ(SignManager::Instance().ClaimableIndex(), -1);
    EXPECT_EQ(TimeMgr::Existing()->LotteryTimes(), 2);
    EXPECT_NEAR(TimeMgr::Existing()->LotteryColdDown(), 20, 0.01);
    box = Box(0, 300, 5);
    EXPECT_TRUE(box->isOpen);
    box->DoPressed();
    EXPECT_EQ(state().Cash() - cash0, 800 + spinCash);
    day1 = Place("DayReward", "Day1")->GetComponent<DayReward>();
    EXPECT_FALSE(day1->button()->GetComponent<engine::Button>()->interactable);
    EXPECT_EQ(day1->RewardConut->text, DayReward::kClaimedText);

    // The next day: the tasks and boxes start again (written with the next save), the sign-in
    // opens the second cell, the spin is back; balances and claimed cells stay.
    Restart(kDay);
    EXPECT_EQ(state().Cash() - cash0, 800 + spinCash);
    EXPECT_EQ(tasks()->GetDailyEnegeryNum(), 0);
    EXPECT_FALSE(tasks()->GetDailyBoxGot(0));
    EXPECT_EQ(SignManager::Instance().ClaimableIndex(), 1);
    EXPECT_EQ(TimeMgr::Existing()->LotteryTimes(), 3);
    ExpectStored({Text("dailyDateRecorderKey", "2026-3-7"), Int("KILL_ZOMBIETimes", 40), Int("login_num", 2),
                  Int("seven_day_login_reward_state", 0), Int("seven_day_login_num", 2)},
                 "the next day, before any save");
    tasks()->AddDailyTaskNum(DailyTask::LOTTERY, 1, true);
    ExpectStored(
        {Text("dailyDateRecorderKey", "2026-3-8"), Int("KILL_ZOMBIETimes", 0), Int("NORMAL_LEVELTimes", 0),
         Int("LOTTERYTimes", 1), Int("dailyBoxRecorderKey0", 0), Int("dailyBoxRecorderKey1", 0)},
        "the next day, saved");
    DayReward* day2 = Place("DayReward", "Day2")->GetComponent<DayReward>();
    day1 = Place("DayReward", "Day1")->GetComponent<DayReward>();
    DayReward* day3 = Place("DayReward", "Day3")->GetComponent<DayReward>();
    EXPECT_TRUE(day2->button()->GetComponent<engine::Button>()->interactable);
    EXPECT_TRUE(day2->imgToday->gameObject()->activeSelf());
    EXPECT_EQ(day1->RewardConut->text, DayReward::kClaimedText);
    EXPECT_FALSE(day1->Imgbtn->gameObject()->activeSelf());
    EXPECT_FALSE(day3->button()->GetComponent<engine::Button>()->interactable);
    EXPECT_FALSE(day3->imgToday->gameObject()->activeSelf());
    EXPECT_EQ(ErrorCount(), 0);
}

TEST_F(DayAcrossRestartTest, TheNewestRedDotHearsTheBoxesAndAnOlderOneLeavesItAlone) {
    StartGame();
    tasks()->AddDailyTaskNum(DailyTask::BUY_GUN, 1, false);
    tasks()->AddDailyTaskNum(DailyTask::SHARE_GAME, 1, false);  // 40 energy: boxes 0 and 1
    engine::GameObject* older = Dot();
    engine::GameObject* newer = Dot();
    EXPECT_TRUE(older->activeSelf());
    EXPECT_TRUE(newer->activeSelf());
    engine::DestroyImmediate(older->transform()->parent()->gameObject());
    ASSERT_TRUE(tasks()->RefreshDayMissionBtn);
    tasks()->SetDailyBoxGot(0);
    EXPECT_TRUE(newer->activeSelf());
    tasks()->SetDailyBoxGot(1);
    EXPECT_FALSE(newer->activeSelf());
    engine::DestroyImmediate(newer->transform()->parent()->gameObject());
    EXPECT_FALSE(tasks()->RefreshDayMissionBtn);
}

}  // namespace
