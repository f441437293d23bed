// Two days of a player, through the screens: on the first the title leads to the weapon screen,
// the sign-in opens by itself and is claimed, a gun is bought, the level select's daily tasks show
// the energy it earned, a box is claimed and the lottery row leads to a free spin. The game is
// closed and started again the next day: the tasks and boxes start over, the sign-in offers the
// next day, the free spin is back, and the balances and the gun are kept.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "battle/Weapon.h"
#include "core/DailyTaskMgr.h"
#include "core/GameApp.h"
#include "core/GameState.h"
#include "core/SignManager.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "screens/AdEmpty.h"
#include "screens/DailyBoxInfo.h"
#include "screens/UIDaily.h"
#include "screens/UILottery.h"
#include "screens/UIMgr.h"
#include "screens/UISelectGun.h"
#include "tests/core/DaysFixture.h"
#include "tests/support/UiSupport.h"

namespace {

using namespace daystest;
using namespace Rotmarch;

class DailyCrossDayScenarioTest : public DaysTest {
protected:
    static UIMgr* Mgr() { return UIMgr::Instance(); }
    static GameState& State() { return GameApp::GetInstance().GetGameState(); }
    static BaseUI* Screen(UIPage page) { return Mgr()->GetUI(page); }

    template <class Pred>
    bool RunUntil(Pred pred, float seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60.f); ++i) {
            if (pred()) return true;
            RunFrames(1);
        }
        return pred();
    }
    static bool InputOn() { return engine::EventSystem::current() != nullptr; }

    void Click(UIPage page, const std::string& path) {
        BaseUI* screen = Screen(page);
        ASSERT_NE(screen, nullptr) << UIPageName(page);
        ASSERT_TRUE(testsupport::ClickAt(screen->transform(), path)) << UIPageName(page) << " " << path;
    }
    static engine::GameObject* At(UIPage page, const std::string& path) {
        BaseUI* screen = Screen(page);
        engine::Transform* t = screen ? screen->transform()->Find(path) : nullptr;
        EXPECT_NE(t, nullptr) << path;
        return t ? t->gameObject() : nullptr;
    }
    static bool Shown(UIPage page, const std::string& path) {
        engine::GameObject* o = At(page, path);
        return o && o->activeInHierarchy();
    }
    static std::string TextOf(UIPage page, const std::string& path) {
        engine::GameObject* o = At(page, path);
        auto* t = o ? o->GetComponent<engine::Text>() : nullptr;
        return t ? t->text : "(no text)";
    }
    static bool Pressable(UIPage page, const std::string& path) {
        engine::GameObject* o = At(page, path);
        auto* b = o ? o->GetComponent<engine::Button>() : nullptr;
        return b && b->interactable;
    }

    // The title's start: the weapon screen fades in, and the sign-in opens over it by itself
    // while a day waits to be claimed.
    void FromTheTitleToTheWeaponScreen(bool signInOpens) {
        RunFrames(2);
        ASSERT_NE(Screen(UIPage::UICover), nullptr);
        Click(UIPage::UICover, "StartButton");
        ASSERT_TRUE(RunUntil([] { return Screen(UIPage::UISelectGun) != nullptr && InputOn(); }, 4.f));
        RunSeconds(0.7f);
        EXPECT_EQ(Screen(UIPage::UISign) != nullptr, signInOpens);
        // The advert manager's loading picture lies over everything for a while after the start.
        ASSERT_TRUE(RunUntil(
            [] {
                AdEmpty* ads = AdEmpty::Instance();
                return !ads || !ads->Loading1 || !ads->Loading1->activeInHierarchy();
            },
            5.f));
    }
    void ClaimSignInDay(int day) {
        const std::string cell = "Panel/Days/Day" + std::to_string(day);
        EXPECT_FALSE(Shown(UIPage::UISign, "Panel/CloseButton")) << "claim first";
        EXPECT_TRUE(Pressable(UIPage::UISign, cell + "/Button"));
        for (int earlier = 1; earlier < day; ++earlier)
            EXPECT_EQ(TextOf(UIPage::UISign, "Panel/Days/Day" + std::to_string(earlier) + "/RewardConut"),
                      "已获得");
        Click(UIPage::UISign, cell + "/Button");
        Click(UIPage::UIGetReward, "Panel/GetButton");
        ASSERT_TRUE(Shown(UIPage::UISign, "Panel/CloseButton"));
        Click(UIPage::UISign, "Panel/CloseButton");
        EXPECT_EQ(Screen(UIPage::UISign), nullptr);
    }
    void FromTheWeaponScreenToTheDailyTasks() {
        Click(UIPage::UISelectGun, "StartButton");
        ASSERT_TRUE(RunUntil([] { return Screen(UIPage::UILevel) != nullptr && InputOn(); }, 2.f));
        RunSeconds(1.f);
        Click(UIPage::UILevel, "DailyButton");
        ASSERT_NE(Screen(UIPage::UIDaily), nullptr);
    }
    // Drags the task list as a player would until the row is in the middle of the view.
    void ShowRow(DailyTask task) {
        const std::string row = "Panel/List/Viewport/Content/" + std::string(DailyTaskName(task));
        auto* view = At(UIPage::UIDaily, "Panel/List/Viewport")->GetComponent<engine::RectTransform>();
        auto* target = At(UIPage::UIDaily, row)->GetComponent<engine::RectTransform>();
        auto* canvas = engine::RootCanvasOf(view);
        ASSERT_NE(canvas, nullptr);
        auto centreY = [&](engine::RectTransform* r) {
            engine::vec2 c[4];
            r->GetCornersIn(canvas->transform(), c);
            return (c[0].y + c[2].y) * 0.5f;
        };
        for (int drag = 0; drag < 10 && std::abs(centreY(target) - centreY(view)) > 60.f; ++drag) {
            engine::vec2 c[4];
            view->GetCornersIn(canvas->transform(), c);
            const engine::vec2 from = canvas->CanvasToScreen({(c[0].x + c[2].x) * 0.5f, centreY(view)});
            const float step = std::clamp(centreY(view) - centreY(target), -150.f, 150.f);
            const engine::vec2 to = canvas->CanvasToScreen({(c[0].x + c[2].x) * 0.5f, centreY(view) + step});
            engine::Input::MoveMouse(from);
            RunFrames(1);
            engine::Input::PressMouseButton(0);
            RunFrames(1);
            for (int i = 1; i <= 10; ++i) {
                engine::Input::MoveMouse(from + (to - from) * (i / 10.f));
                RunFrames(1);
            }
            RunFrames(5);  // held still: no throw
            engine::Input::ReleaseMouseButton(0);
            RunFrames(2);
        }
        EXPECT_LT(std::abs(centreY(target) - centreY(view)), 80.f) << "the row came into view";
    }
    std::string Errors() const {
        std::string out;
        for (const engine::LogEntry& e : engine::Debug::Captured())
            if (e.level >= engine::LogLevel::Error) out += e.text + "\n";
        return out;
    }
};

TEST_F(DailyCrossDayScenarioTest, TasksBoxSignInAndSpinOnOneDayThenTheNextDayAfterARestart) {
    StartGame();
    // A player with some cash saved up from earlier days.
    ASSERT_TRUE(State().Alert_cash(2000));
    GameApp::GetInstance().Save();
    const int cash0 = State().Cash(), dia0 = State().Diamond();

    FromTheTitleToTheWeaponScreen(true);
    ClaimSignInDay(1);
    EXPECT_EQ(State().Cash(), cash0 + 500);

    // A gun bought on the weapon screen: a gun bought and 1500 cash spent.
    auto* guns = dynamic_cast<UISelectGun*>(Screen(UIPage::UISelectGun));
    ASSERT_NE(guns, nullptr);
    for (int i = 0; i < 12 && (!guns->CurrentWeapon() || guns->CurrentWeapon()->Name != "M9"); ++i)
        Click(UIPage::UISelectGun, "NextButton");
    ASSERT_EQ(guns->CurrentWeapon()->Name, "M9");
    Click(UIPage::UISelectGun, "BuyButton");
    ASSERT_EQ(State().GetWeaponByName("M9")->Exist, WeaponExistState::Owned);
    const int cashAfterBuy = cash0 + 500 - 1500;
    EXPECT_EQ(State().Cash(), cashAfterBuy);

    FromTheWeaponScreenToTheDailyTasks();
    EXPECT_EQ(TextOf(UIPage::UIDaily, "Panel/EnergyRow/Number"), "30");
    EXPECT_TRUE(Shown(UIPage::UIDaily, "Panel/List/Viewport/Content/BUY_GUN/Complete"));
    EXPECT_EQ(TextOf(UIPage::UIDaily, "Panel/List/Viewport/Content/CONSUME_CASH/Count"), "1000/1000");
    auto* daily = dynamic_cast<UIDaily*>(Screen(UIPage::UIDaily));
    ASSERT_NE(daily, nullptr);
    const int boxCash = daily->boxCash[0], boxDia = daily->boxDia[0];
    EXPECT_TRUE(Shown(UIPage::UIDaily, "Panel/Boxes/Box0/RedPoint"));
    Click(UIPage::UIDaily, "Panel/Boxes/Box0");
    Click(UIPage::UIGetReward, "Panel/GetButton");
    Click(UIPage::UIDaily, "Panel/Boxes/Box1");  // 40 needed: nothing
    EXPECT_EQ(Screen(UIPage::UIGetReward), nullptr);
    EXPECT_EQ(State().Cash(), cashAfterBuy + boxCash);
    EXPECT_EQ(State().Diamond(), dia0 + boxDia);

    // The lottery row's go button leads to the lottery; a free spin there pays one cell.
    ShowRow(DailyTask::LOTTERY);
    Click(UIPage::UIDaily, "Panel/List/Viewport/Content/LOTTERY/GoButton");
    ASSERT_NE(Screen(UIPage::UILottery), nullptr);
    EXPECT_EQ(Screen(UIPage::UIDaily), nullptr);
    const int cashBefore = State().Cash(), diaBefore = State().Diamond();
    const int owned = State().GetOwnedWeaponNum();
    Click(UIPage::UILottery, "Panel/Buttons/Free0");
    EXPECT_FALSE(Shown(UIPage::UILottery, "Panel/Buttons/Free0"));
    EXPECT_TRUE(Shown(UIPage::UILottery, "Panel/Buttons/Dia0"));
    auto* lottery = dynamic_cast<UILottery*>(Screen(UIPage::UILottery));
    ASSERT_TRUE(RunUntil([&] { return lottery->LotteryNum == 0; }, 8.f));
    const int wonCash = State().Cash() - cashBefore, wonDia = State().Diamond() - diaBefore;
    EXPECT_EQ((wonCash > 0) + (wonDia > 0) + (State().GetOwnedWeaponNum() == owned + 1), 1);
    RunSeconds(0.6f);
    Click(UIPage::UILottery, "Panel/BackButton");
    EXPECT_EQ(Screen(UIPage::UILottery), nullptr);
    const int cash1 = State().Cash(), dia1 = State().Diamond(), owned1 = State().GetOwnedWeaponNum();
    ExpectStored(
        {Text("dailyDateRecorderKey", "2026-3-7"), Int("BUY_GUNTimes", 1), Int("CONSUME_CASHTimes", 1500),
         Int("LOTTERYTimes", 1), Int("dailyBoxRecorderKey0", 1), Int("seven_day_login_num", 2),
         Int("seven_day_login_reward_state", 1), Text("lotterystate", "1_0_0")},
        "the first day");

    // The next day, a fresh process on the same data.
    Restart(kDay);
    FromTheTitleToTheWeaponScreen(true);
    ClaimSignInDay(2);
    EXPECT_EQ(State().GetWeaponByName("MP5")->Exist, WeaponExistState::Owned);
    EXPECT_EQ(State().Cash(), cash1);
    EXPECT_EQ(State().Diamond(), dia1);
    EXPECT_EQ(State().GetWeaponByName("M9")->Exist, WeaponExistState::Owned);
    EXPECT_GE(State().GetOwnedWeaponNum(), owned1);

    FromTheWeaponScreenToTheDailyTasks();
    EXPECT_EQ(TextOf(UIPage::UIDaily, "Panel/EnergyRow/Number"), "0");
    EXPECT_EQ(TextOf(UIPage::UIDaily, "Panel/List/Viewport/Content/BUY_GUN/Count"), "0/1");
    EXPECT_EQ(TextOf(UIPage::UIDaily, "Panel/List/Viewport/Content/CONSUME_CASH/Count"), "0/1000");
    EXPECT_EQ(TextOf(UIPage::UIDaily, "Panel/List/Viewport/Content/LOTTERY/Count"), "0/6");
    EXPECT_FALSE(Shown(UIPage::UIDaily, "Panel/List/Viewport/Content/BUY_GUN/Complete"));
    daily = dynamic_cast<UIDaily*>(Screen(UIPage::UIDaily));
    ASSERT_NE(daily, nullptr);
    EXPECT_FALSE(daily->box[0]->isOpen) << "yesterday's box closes again";
    Click(UIPage::UIDaily, "Panel/Boxes/Box0");  // no energy yet today
    EXPECT_EQ(State().Cash(), cash1);
    Click(UIPage::UIDaily, "Panel/CloseButton");
    Click(UIPage::UILevel, "LotteryButton");
    EXPECT_TRUE(Shown(UIPage::UILottery, "Panel/Buttons/Free0")) << "the free spin has come back";
    // The new day reaches the stored settings with the first report that saves: today's first spin.
    Click(UIPage::UILottery, "Panel/Buttons/Free0");
    lottery = dynamic_cast<UILottery*>(Screen(UIPage::UILottery));
    ASSERT_TRUE(RunUntil([&] { return lottery->LotteryNum == 0; }, 8.f));
    ExpectStored({Int("login_num", 2), Int("seven_day_login_num", 3),
                  Text("dailyDateRecorderKey", "2026-3-8"), Int("BUY_GUNTimes", 0),
                  Int("CONSUME_CASHTimes", 0), Int("LOTTERYTimes", 1), Int("dailyBoxRecorderKey0", 0)},
                 "the next day");
    EXPECT_EQ(Errors(), "");
}

}  // namespace
