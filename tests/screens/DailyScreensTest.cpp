// The daily task, lottery and sign-in screens in the menu scene, driven through the event system:
// the task rows' order and the energy bar, the boxes, the go buttons, the three kinds of spin
// with the slot lock, the lights, a late video answer, and the sign-in's close button and back key.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "battle/Weapon.h"
#include "core/DailyTaskMgr.h"
#include "core/DynamicData.h"
#include "core/GameApp.h"
#include "core/GameState.h"
#include "core/LotteryItem.h"
#include "core/SignManager.h"
#include "core/TimeMgr.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "screens/DailyBoxInfo.h"
#include "screens/DailyItemInfo.h"
#include "screens/DayReward.h"
#include "screens/FreeDiamond.h"
#include "screens/UIDaily.h"
#include "screens/UILottery.h"
#include "screens/UIMgr.h"
#include "screens/UISign.h"
#include "tests/support/AdSupport.h"
#include "tests/support/GameTest.h"
#include "tests/support/ScriptedHost.h"
#include "tests/support/UiSupport.h"

namespace {

using namespace Rotmarch;

// Opens the daily, lottery and sign-in screens directly through UIMgr in the "Main" scene, presses
// their buttons by path and compares widgets with the managers behind them. Tests put task counts,
// balances or the sign-in day into those singletons first and open the screen afterwards, so it
// fills itself from known values. DailyScreensTest holds the shared helpers; the lottery fixture
// adds the reels, and the parameterised fixtures run one test body over a table of cases. Many
// tests end by comparing the captured error lines with an empty string, which prints the lines
// themselves on failure.
std::string ErrorLines() {
    std::string out;
    // Takes the Error level and whatever ranks above it; warnings and plain log lines do not
    // count.
    for (const engine::LogEntry& e : engine::Debug::Captured())
        if (e.level >= engine::LogLevel::Error) out += e.text + "\n";
    return out;
}

// The base of the fixtures below. The managers it reaches are singletons, so the helpers that set
// counts and balances work from the present values and assume no starting point.
class DailyScreensTest : public testsupport::GameTest {
protected:
    // The base class has to be set up before a scene can load. A failed ASSERT here makes gtest
    // skip the test body, so no test runs on a scene that is not there.
    void SetUp() override {
        GameTest::SetUp();
        ASSERT_TRUE(engine::SceneManager::LoadSceneNow("Main"));
        RunFrames(2);
        Mgr()->HideUI(UIPage::UICover);
        RunSeconds(0.6f);  // past the back key's interval
    }

    static UIMgr* Mgr() { return UIMgr::Instance(); }
    static GameState& State() { return GameApp::GetInstance().GetGameState(); }
    static DailyTaskMgr* Tasks() { return DailyTaskMgr::Instance(); }

    // Returns null, with a failure recorded, when the page does not come up as the expected type.
    // EXPECT does not stop the test, so callers that go on to read fields assert on the result.
    // One frame passes before the screen is handed out.
    template <class T>
    T* Open(UIPage page) {
        auto* screen = dynamic_cast<T*>(Mgr()->ShowUI(page, {}));
        EXPECT_NE(screen, nullptr) << UIPageName(page);
        RunFrames(1);
        return screen;
    }
    // A missing screen or path is a failure in itself and not just null. That way a mistyped path
    // cannot pass for "not shown" in an EXPECT_FALSE.
    static engine::GameObject* At(BaseUI* screen, const std::string& path) {
        engine::Transform* t = screen ? screen->transform()->Find(path) : nullptr;
        EXPECT_NE(t, nullptr) << path;
        return t ? t->gameObject() : nullptr;
    }
    // Looks at the whole chain of parents: an object that is switched on inside a hidden panel
    // does not count as shown.
    static bool Shown(BaseUI* screen, const std::string& path) {
        engine::GameObject* o = At(screen, path);
        return o && o->activeInHierarchy();
    }
    static std::string TextOf(BaseUI* screen, const std::string& path) {
        engine::GameObject* o = At(screen, path);
        auto* t = o ? o->GetComponent<engine::Text>() : nullptr;
        return t ? t->text : "(no text)";
    }
    // Looks at the button's interactable flag and not at whether it is visible, so a slot's hidden
    // buttons can be checked along with the visible one.
    static bool Pressable(BaseUI* screen, const std::string& path) {
        engine::GameObject* o = At(screen, path);
        auto* b = o ? o->GetComponent<engine::Button>() : nullptr;
        return b && b->interactable;
    }
    // Drags nothing: puts the task list where a player would have dragged it, with the row in view.
    void ScrollToRow(UIDaily* daily, DailyTask task) {
        auto* list = At(daily, "Panel/List")->GetComponent<engine::ScrollRect>();
        auto* row = At(daily, "Panel/List/Viewport/Content/" + std::string(DailyTaskName(task)))
                        ->GetComponent<engine::RectTransform>();
        auto* view = At(daily, "Panel/List/Viewport")->GetComponent<engine::RectTransform>();
        auto* content = At(daily, "Panel/List/Viewport/Content")->GetComponent<engine::RectTransform>();
        // How far the content can travel behind the viewport. It is the divisor below, so the list
        // has to be taller than its view.
        const float range = content->rect().height - view->rect().height;
        // The lower edge the view needs for the row to sit in its middle, with y counted from the
        // bottom of the content. Divided by the range it becomes the scroll position from 0 to 1.
        // The clamp is for rows near the ends: the row at 52.5 gives a negative y in any view
        // taller than 105 and lands on 0.
        const float y = row->transform()->localPosition().y - view->rect().height / 2;
        list->SetVerticalNormalizedPosition(std::clamp(y / range, 0.f, 1.f));
        RunFrames(1);
    }
    // The ASSERTs return from this helper, not from the test: after a failed click the test goes
    // on with its next line.
    void Click(BaseUI* screen, const std::string& path) {
        ASSERT_NE(screen, nullptr);
        ASSERT_TRUE(testsupport::ClickAt(screen->transform(), path)) << path;
    }
    void PressBack() {
        engine::Input::TapKey(engine::Key::Escape);
        RunFrames(1);
    }
    template <class Pred>
    bool RunUntil(Pred pred, float seconds) {
        // Counts sixty frames to a second, so 3.f allows up to 180. The condition is tested before
        // each frame and once more after the last, so it can hold at the start without any frame
        // passing.
        for (int i = 0; i < static_cast<int>(seconds * 60.f); ++i) {
            if (pred()) return true;
            RunFrames(1);
        }
        return pred();
    }
    static void SetCounts(const std::map<DailyTask, int>& counts) {
        // Counts are changed by adding, so each task first gets its own count taken off to reach
        // 0. Tasks that are not in the map stay there.
        for (int t = 0; t < kDailyTaskCount; ++t) {
            const auto task = static_cast<DailyTask>(t);
            Tasks()->AddDailyTaskNum(task, -Tasks()->GetDailyTaskNum(task), false);
        }
        for (auto [task, n] : counts) Tasks()->AddDailyTaskNum(task, n, false);
    }
    // Balances set without counting as spending.
    static void GiveBalances(int cash, int diamonds) {
        // Both spending counters are noted first, because lowering a balance goes through the same
        // calls as spending. Whatever the two changes add to the counters is taken off again at
        // the end.
        const int spentCash = Tasks()->GetDailyTaskNum(DailyTask::CONSUME_CASH);
        const int spentDia = Tasks()->GetDailyTaskNum(DailyTask::CONSUME_DIA);
        // The call takes a difference, not a balance: with 500 held and 0 wanted it gets -500.
        ASSERT_TRUE(State().Alert_cash(cash - State().Cash()));
        ASSERT_TRUE(State().Alert_diamond(diamonds - State().Diamond()));
        Tasks()->AddDailyTaskNum(DailyTask::CONSUME_CASH,
                                 spentCash - Tasks()->GetDailyTaskNum(DailyTask::CONSUME_CASH), false);
        Tasks()->AddDailyTaskNum(DailyTask::CONSUME_DIA,
                                 spentDia - Tasks()->GetDailyTaskNum(DailyTask::CONSUME_DIA), false);
    }
};

// ---- the daily task screen ----

struct RowsCase {
    // Becomes part of the gtest name, so it may hold letters and digits but no spaces.
    const char* label;
    // Tasks not listed here are at 0 in that case.
    std::map<DailyTask, int> counts;
    int energy;                  // what the bar and the number show
    std::vector<int> completed;  // indices into allItems, in list order
};

// Joins the screen fixture with a RowsCase parameter, so SetUp loads a fresh scene for each case.
class DailyRowsTest : public DailyScreensTest, public ::testing::WithParamInterface<RowsCase> {};

TEST_P(DailyRowsTest, CompletedRowsComeFirstThenTheOthersAndTheBarShowsTheEnergy) {
    const RowsCase& c = GetParam();
    // Before the screen opens, which reads the counts to sort its rows.
    SetCounts(c.counts);
    auto* daily = Open<UIDaily>(UIPage::UIDaily);
    ASSERT_NE(daily, nullptr);
    ASSERT_EQ(daily->allItems.size(), 12u);
    EXPECT_EQ(daily->dailyEnegery, c.energy);
    EXPECT_FLOAT_EQ(daily->percent->fillAmount, c.energy / 100.f);
    EXPECT_EQ(daily->percent->type, engine::ImageType::Filled);
    EXPECT_EQ(daily->title->text, std::to_string(c.energy));

    // Builds the expected order: the completed indices as listed, then the remaining ones by
    // rising index. Completed 0 and 9, for example, would give 0, 9, 1, 2 and so on.
    std::vector<int> order = c.completed;
    for (int i = 0; i < 12; ++i)
        if (std::find(c.completed.begin(), c.completed.end(), i) == c.completed.end()) order.push_back(i);
    for (size_t k = 0; k < order.size(); ++k) {
        const DailyItemInfo* row = daily->allItems[static_cast<size_t>(order[k])].get();
        SCOPED_TRACE(DailyTaskName(row->type));
        // Rows are 105 apart with their centres 52.5 in: place 0 is at 52.5, place 1 at 157.5 and
        // place 11 at 1207.5. The place k decides, not the index in allItems, which stays as it
        // was.
        EXPECT_EQ(row->transform()->localPosition(), engine::vec3(0.f, 105.f * k + 52.5f, 0.f));
        const bool done = k < c.completed.size();
        EXPECT_EQ(row->isComplete, done);
        EXPECT_EQ(row->complete->activeSelf(), done);
        // A finished task has no go button, and some tasks have none even while unfinished, which
        // HasGoButton tells.
        EXPECT_EQ(row->btnGo->gameObject()->activeSelf(), !done && DailyItemInfo::HasGoButton(row->type));
        // The text stops at the target, so a count beyond it reads as the full target. A count of
        // 39 zombies still reads 39/40.
        const int count = std::clamp(Tasks()->GetDailyTaskNum(row->type), 0, row->maxNum);
        EXPECT_EQ(row->numOfTimes->text, std::to_string(count) + "/" + std::to_string(row->maxNum));
        // The energy table is indexed by the task, not by the row's place in the list.
        EXPECT_EQ(row->enegeryNum->text, "+" + std::to_string(Tasks()->DailyEnegery[size_t(row->type)]));
        EXPECT_EQ(row->taskName->text, row->_taskName);
        // Without this the comparison above would also pass with both names empty.
        EXPECT_FALSE(row->taskName->text.empty());
    }
    EXPECT_EQ(ErrorLines(), "");
}

// allItems lists the tasks from the last to the first (the list reads top down in task order).
int Item(DailyTask t) {
    // Twelve tasks, so the task with value 0 is at index 11 and the one with value 11 at index 0.
    return 11 - static_cast<int>(t);
}

// Two of the counts stop one short of their target: LOTTERY 5 and KILL_ZOMBIE 39 are unfinished,
// while 6 and 40 in the last case are complete. So the limit itself is tested, not just "some"
// against "none".
INSTANTIATE_TEST_SUITE_P(
    Days, DailyRowsTest,
    ::testing::Values(
        RowsCase{"NothingDone", {{DailyTask::LOTTERY, 5}}, 0, {}},
        // Two rows complete: they take the two lowest places in list order, the rest follow.
        RowsCase{"TwoDone",
                 {{DailyTask::BUY_GUN, 1}, {DailyTask::DEFEND_LEVEL, 3}, {DailyTask::KILL_ZOMBIE, 39}},
                 30,
                 {Item(DailyTask::BUY_GUN), Item(DailyTask::DEFEND_LEVEL)}},
        // Counts past the target show the target; the energy above 100 shows a full bar and 100.
        RowsCase{"EverythingDone",
                 {{DailyTask::NORMAL_LEVEL, 9},
                  {DailyTask::ENDLESS_LEVEL, 3},
                  {DailyTask::DEFEND_LEVEL, 3},
                  {DailyTask::REWARD_LEVEL, 3},
                  {DailyTask::LOTTERY, 6},
                  {DailyTask::SHARE_GAME, 1},
                  {DailyTask::CONSUME_CASH, 5000},
                  {DailyTask::CONSUME_DIA, 10},
                  {DailyTask::UPGRADE_GUN, 2},
                  {DailyTask::KILL_ZOMBIE, 40},
                  {DailyTask::HEADSHOT, 10},
                  {DailyTask::BUY_GUN, 1}},
                 100,
                 {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}}),
    [](const ::testing::TestParamInfo<RowsCase>& info) { return std::string(info.param.label); });

TEST_F(DailyScreensTest, AReadyBoxPaysOnceAndAShortAmountTableGivesNothingForTheBoxesItMisses) {
    SetCounts({{DailyTask::BUY_GUN, 1}, {DailyTask::SHARE_GAME, 1}});  // 40: boxes 0 and 1
    GiveBalances(0, 0);
    auto* daily = Open<UIDaily>(UIPage::UIDaily);
    ASSERT_NE(daily, nullptr);
    ASSERT_EQ(daily->box.size(), 5u);
    EXPECT_TRUE(Shown(daily, "Panel/Boxes/Box0/RedPoint"));
    EXPECT_FALSE(Shown(daily, "Panel/Boxes/Box2/RedPoint"));
    // The amounts are read from the screen's own tables, so retuning the rewards does not break
    // the test. The ASSERT below makes sure there is something to see being paid.
    const int cash = daily->boxCash[0], dia = daily->boxDia[0];
    ASSERT_GT(cash, 0);
    Click(daily, "Panel/Boxes/Box0");
    EXPECT_EQ(State().Cash(), cash);
    EXPECT_EQ(State().Diamond(), dia);
    EXPECT_NE(Mgr()->GetUI(UIPage::UIGetReward), nullptr);
    // Closed by hand, so that the null check after the next two clicks shows that neither of them
    // opened it again.
    Mgr()->HideUI(UIPage::UIGetReward);
    Click(daily, "Panel/Boxes/Box0");  // open now: nothing more
    Click(daily, "Panel/Boxes/Box2");  // not ready: nothing
    EXPECT_EQ(State().Cash(), cash);
    EXPECT_EQ(Mgr()->GetUI(UIPage::UIGetReward), nullptr);
    EXPECT_TRUE(daily->box[0]->isOpen);
    // The picture has to follow the isOpen flag.
    EXPECT_EQ(daily->box[0]->bg->sprite, daily->box[0]->open);

    // Tables shorter than the box list: the boxes they miss carry nothing.
    daily->boxCash = {700};
    daily->boxDia = {};
    daily->RefreshPage({});
    EXPECT_EQ(daily->box[0]->cash, 700);
    EXPECT_EQ(daily->box[0]->dia, 0);
    EXPECT_EQ(daily->box[1]->cash, 0);
    EXPECT_EQ(TextOf(daily, "Panel/Boxes/Box4/CashRow/Cash"), "0");
    // Box 1 is ready at 40 energy and still closed, so this is a real claim of an empty box: the
    // balances stay the same, yet the box counts as taken.
    Click(daily, "Panel/Boxes/Box1");
    EXPECT_EQ(State().Cash(), cash);
    EXPECT_EQ(State().Diamond(), dia);
    EXPECT_TRUE(Tasks()->GetDailyBoxGot(1));
    EXPECT_EQ(ErrorLines(), "");
}

struct GoCase {
    const char* label;
    DailyTask task;
    // The highest open story level. The locked cases need it low enough that the mode is still
    // shut: 7 for endless, 5 for defend and 3 for reward.
    int maxLevel;
    const char* tip;  // the message shown, or null
};

class DailyGoTest : public DailyScreensTest, public ::testing::WithParamInterface<GoCase> {};

TEST_P(DailyGoTest, AModeThatIsNotOpenYetSaysWhatOpensIt) {
    const GoCase& c = GetParam();
    // Sets the state of all story levels, the higher ones back to locked too, so that the highest
    // open level is exactly the case's. The ASSERT below confirms it before anything depends on
    // it.
    for (int id = 1; id <= GameState::kStoryLevels; ++id)
        State().GetLevelData(id)->state = id <= c.maxLevel ? LevelState::Open : LevelState::Lock;
    ASSERT_EQ(State().GetMaxLevelID(), c.maxLevel);
    SetCounts({});
    auto* daily = Open<UIDaily>(UIPage::UIDaily);
    ASSERT_NE(daily, nullptr);
    // The row has to be inside the list's view, since the click goes to its place on the screen.
    ScrollToRow(daily, c.task);
    Click(daily,
          std::string("Panel/List/Viewport/Content/") + std::string(DailyTaskName(c.task)) + "/GoButton");
    EXPECT_EQ(Mgr()->GetUI(UIPage::UIDaily), daily) << "the screen stays";
    // A current event system stands for input being on; during a change of screen it is null, as
    // the next test shows.
    EXPECT_TRUE(engine::EventSystem::current() != nullptr) << "input stays on";
    // Sharing has no message, so there the tip has to stay hidden after the press.
    EXPECT_EQ(Shown(daily, "Panel/Tip"), c.tip != nullptr);
    if (c.tip) {
        EXPECT_EQ(daily->tip->text, c.tip);
    }
    // A refused press must not count as an endless level played.
    EXPECT_EQ(Tasks()->GetDailyTaskNum(DailyTask::ENDLESS_LEVEL), 0);
    EXPECT_EQ(ErrorLines(), "");
}

INSTANTIATE_TEST_SUITE_P(
    Tasks, DailyGoTest,
    ::testing::Values(GoCase{"EndlessLocked", DailyTask::ENDLESS_LEVEL, 7, DailyItemInfo::kEndlessLockedTip},
                      GoCase{"DefendLocked", DailyTask::DEFEND_LEVEL, 5, DailyItemInfo::kDefendLockedTip},
                      GoCase{"RewardLocked", DailyTask::REWARD_LEVEL, 3, DailyItemInfo::kRewardLockedTip},
                      GoCase{"ShareDoesNothing", DailyTask::SHARE_GAME, 1, nullptr}),
    [](const ::testing::TestParamInfo<GoCase>& info) { return std::string(info.param.label); });

TEST_F(DailyScreensTest, GoButtonsLeadToTheLotteryTheWeaponScreenAndTheLevel) {
    SetCounts({});
    auto* daily = Open<UIDaily>(UIPage::UIDaily);
    const std::string rows = "Panel/List/Viewport/Content/";
    ScrollToRow(daily, DailyTask::LOTTERY);
    Click(daily, rows + "LOTTERY/GoButton");
    EXPECT_EQ(Mgr()->GetUI(UIPage::UIDaily), nullptr);
    EXPECT_NE(Mgr()->GetUI(UIPage::UILottery), nullptr);
    // Closed so that the next part starts without the lottery in the way.
    Mgr()->HideUI(UIPage::UILottery);

    // The weapon screen behind a fade, in place of the daily screen and the level select.
    Mgr()->ShowUI(UIPage::UILevel, {});
    daily = Open<UIDaily>(UIPage::UIDaily);
    ScrollToRow(daily, DailyTask::BUY_GUN);
    Click(daily, rows + "BUY_GUN/GoButton");
    EXPECT_EQ(engine::EventSystem::current(), nullptr) << "input is off during the fade";
    // Two waits, because two things happen in turn: the weapon screen replaces the others while
    // input is still off, and input comes back later.
    ASSERT_TRUE(RunUntil([] { return Mgr()->GetUI(UIPage::UISelectGun) != nullptr; }, 1.f));
    EXPECT_EQ(Mgr()->GetUI(UIPage::UIDaily), nullptr);
    EXPECT_EQ(Mgr()->GetUI(UIPage::UILevel), nullptr);
    ASSERT_TRUE(RunUntil([] { return engine::EventSystem::current() != nullptr; }, 1.f));
    Mgr()->HideUI(UIPage::UISelectGun);

    // The story level: the last open one, through the loading scene.
    State().GetLevelData(2)->state = LevelState::Open;
    daily = Open<UIDaily>(UIPage::UIDaily);
    Click(daily, rows + "NORMAL_LEVEL/GoButton");
    EXPECT_EQ(engine::EventSystem::current(), nullptr);
    ASSERT_TRUE(RunUntil([] { return engine::SceneManager::activeSceneName() == "loading"; }, 3.f));
    EXPECT_EQ(DynamicData::Instance()->targetScene, "Rotmarch_1_2");
    EXPECT_EQ(DynamicData::Instance()->gameMode(), GameMode::NORMAL);
}

TEST_F(DailyScreensTest, TheCloseButtonAndTheBackKeyCloseTheDailyScreen) {
    auto* daily = Open<UIDaily>(UIPage::UIDaily);
    Click(daily, "Panel/CloseButton");
    EXPECT_EQ(Mgr()->GetUI(UIPage::UIDaily), nullptr);
    Open<UIDaily>(UIPage::UIDaily);
    PressBack();
    EXPECT_EQ(Mgr()->GetUI(UIPage::UIDaily), nullptr);
}

TEST_F(DailyScreensTest, TheFreeDiamondButtonPaysTwoDiamondsForEachVideo) {
    // Starts at 1 and not 0, so a payment that set the balance would differ from one that adds to
    // it. The two videos bring it to 3 and then 5.
    GiveBalances(0, 1);
    auto* daily = Open<UIDaily>(UIPage::UIDaily);
    for (int video = 1; video <= 2; ++video) {
        Click(daily, "Panel/FreeDiamond");
        ASSERT_TRUE(testsupport::AnswerRewardDialog(true));
        RunFrames(2);
        EXPECT_EQ(State().Diamond(), 1 + 2 * video);
        EXPECT_NE(Mgr()->GetUI(UIPage::UIGetReward), nullptr);
        // Closed each time, so that the next video has to bring up the popup itself.
        Mgr()->HideUI(UIPage::UIGetReward);
    }
    // A declined video pays nothing: the balance stays at the 5 reached after the second one.
    Click(daily, "Panel/FreeDiamond");
    ASSERT_TRUE(testsupport::AnswerRewardDialog(false));
    RunFrames(2);
    EXPECT_EQ(State().Diamond(), 5);
    EXPECT_TRUE(LogContains("激励-增加钻石"));
    EXPECT_EQ(ErrorLines(), "");
}

// ---- the lottery screen ----

class LotteryScreenTest : public DailyScreensTest {
protected:
    UILottery* OpenLottery() {
        lottery = Open<UILottery>(UIPage::UILottery);
        return lottery;
    }
    // Reads the screen kept in `lottery`, so OpenLottery has to come first.
    LotteryItem* Reel(int slot) const { return lottery->allLotteryItems[size_t(slot)].get(); }
    bool SlotPressable(int slot) const {
        const std::string s = std::to_string(slot);
        return Pressable(lottery, "Panel/Buttons/Free" + s) && Pressable(lottery, "Panel/Buttons/Dia" + s) &&
               Pressable(lottery, "Panel/Buttons/Ad" + s);
    }
    // Not the opposite of SlotPressable: both are false while some of the slot's buttons can be
    // pressed and others cannot, so such a half-locked slot fails either check.
    bool SlotLocked(int slot) const {
        const std::string s = std::to_string(slot);
        return !Pressable(lottery, "Panel/Buttons/Free" + s) &&
               !Pressable(lottery, "Panel/Buttons/Dia" + s) && !Pressable(lottery, "Panel/Buttons/Ad" + s);
    }
    // LotteryNum counts the reels under way, so it is 2 while two spin and has to fall back to 0.
    bool Spinning() const { return lottery->LotteryNum > 0; }
    // What the player holds: cash, diamonds and owned guns together.
    int Holdings() const {
        // A single number that rises whichever kind of prize a reel lands on. The large weight
        // keeps guns apart from the money. The tests compare it for growth or for no change.
        return State().Cash() + State().Diamond() + 1000000 * State().GetOwnedWeaponNum();
    }

    // Good while the screen is open; after it closes the tests ask UIMgr and no longer read
    // through this pointer.
    UILottery* lottery = nullptr;
};

TEST_F(LotteryScreenTest, AFreeSpinLocksItsSlotAndTheWayOutUntilItPaysAndTurnsIntoTheDiamondSpin) {
    // Nothing in hand to begin with, so the later rise comes from the reel.
    GiveBalances(0, 0);
    ASSERT_NE(OpenLottery(), nullptr);
    for (int s = 0; s < 3; ++s) {
        EXPECT_TRUE(Shown(lottery, "Panel/Buttons/Free" + std::to_string(s)));
        EXPECT_FALSE(Shown(lottery, "Panel/Buttons/Dia" + std::to_string(s)));
    }
    const int times = State().lotteryTimes, held = Holdings();
    Click(lottery, "Panel/Buttons/Free0");
    EXPECT_EQ(State().lotteryTimes, times + 1);
    // State 1 is a used free spin, which is why the diamond button takes the free button's place
    // below, already while the reel still turns.
    EXPECT_EQ(TimeMgr::Existing()->GetLotteryState(0), 1);
    EXPECT_FALSE(Shown(lottery, "Panel/Buttons/Free0")) << "the free spin is used";
    EXPECT_TRUE(Shown(lottery, "Panel/Buttons/Dia0"));
    EXPECT_TRUE(Shown(lottery, "Panel/Buttons/Free1"));
    EXPECT_TRUE(Reel(0)->isStart);
    EXPECT_TRUE(SlotLocked(0));
    EXPECT_TRUE(SlotPressable(1));
    EXPECT_FALSE(Pressable(lottery, "Panel/BackButton"));
    // Neither the back button nor the back key leaves while it spins.
    Click(lottery, "Panel/BackButton");
    // The pause is longer than the back key's interval, so the refusal below comes from the
    // spinning reel and not from a key pressed too soon.
    RunSeconds(0.6f);
    PressBack();
    EXPECT_EQ(Mgr()->GetUI(UIPage::UILottery), lottery);
    // Nothing has been paid yet: the prize arrives when the reel stops.
    EXPECT_EQ(Holdings(), held);

    ASSERT_TRUE(RunUntil([&] { return !Spinning(); }, 8.f));
    EXPECT_GT(Holdings(), held) << "the reel paid its cell";
    EXPECT_TRUE(SlotPressable(0));
    EXPECT_TRUE(Pressable(lottery, "Panel/BackButton"));
    EXPECT_EQ(Tasks()->GetDailyTaskNum(DailyTask::LOTTERY), 1);
    RunSeconds(0.6f);
    PressBack();
    EXPECT_EQ(Mgr()->GetUI(UIPage::UILottery), nullptr);
    EXPECT_EQ(ErrorLines(), "");
}

TEST_F(LotteryScreenTest, TheDiamondSpinCostsThreeAndDoesNothingWithFewer) {
    // Uses up slot 1's free spin behind the screen's back, so that the screen opens with the
    // diamond button and no reel turning.
    ASSERT_TRUE(TimeMgr::Existing()->DoLottery(1));
    ASSERT_NE(OpenLottery(), nullptr);
    ASSERT_TRUE(Shown(lottery, "Panel/Buttons/Dia1"));
    // One short of the price.
    GiveBalances(0, 2);
    const int times = State().lotteryTimes;
    Click(lottery, "Panel/Buttons/Dia1");
    EXPECT_EQ(State().Diamond(), 2);
    EXPECT_EQ(State().lotteryTimes, times);
    EXPECT_FALSE(Reel(1)->isStart);
    EXPECT_FALSE(Spinning());

    GiveBalances(0, 5);
    Click(lottery, "Panel/Buttons/Dia1");
    EXPECT_EQ(State().lotteryTimes, times + 1);
    EXPECT_TRUE(Reel(1)->isStart);
    EXPECT_TRUE(SlotLocked(1));
    // Exactly the price of one spin. GiveBalances puts the counters back, so its own changes of
    // the balance do not show up here.
    EXPECT_EQ(Tasks()->GetDailyTaskNum(DailyTask::CONSUME_DIA), 3);
    ASSERT_TRUE(RunUntil([&] { return !Spinning(); }, 8.f));
    // Five less three leaves two. The reel may pay diamonds on top, so the check is a lower bound.
    EXPECT_GE(State().Diamond(), 2);
    EXPECT_EQ(ErrorLines(), "");
}

TEST_F(LotteryScreenTest, AWatchedVideoSpinsADeclinedOneDoesNot) {
    ASSERT_NE(OpenLottery(), nullptr);
    const int times = State().lotteryTimes;
    Click(lottery, "Panel/Buttons/Ad2");
    // The spin starts after the answer, not with the press: a declined video leaves both the reel
    // and the spin count as they were.
    ASSERT_TRUE(testsupport::AnswerRewardDialog(false));
    RunFrames(2);
    EXPECT_EQ(State().lotteryTimes, times);
    EXPECT_FALSE(Reel(2)->isStart);

    Click(lottery, "Panel/Buttons/Ad2");
    ASSERT_TRUE(testsupport::AnswerRewardDialog(true));
    RunFrames(2);
    EXPECT_EQ(State().lotteryTimes, times + 1);
    EXPECT_TRUE(Reel(2)->isStart);
    EXPECT_TRUE(SlotLocked(2));
    // The video is a way of its own to spin and leaves the slot's daily free spin unused.
    EXPECT_TRUE(Shown(lottery, "Panel/Buttons/Free2")) << "the slot's free spin is still there";
    ASSERT_TRUE(RunUntil([&] { return !Spinning(); }, 8.f));
    EXPECT_EQ(ErrorLines(), "");
}

TEST_F(LotteryScreenTest, WhileTwoReelsSpinTheWayOutStaysShutUntilBothHavePaid) {
    ASSERT_NE(OpenLottery(), nullptr);
    // A fixed seed, so that the reels run the same way each time the test does.
    engine::Random::Seed(3);
    Click(lottery, "Panel/Buttons/Free0");
    // The head start lets reel 0 stop while reel 1 is still turning, the state in which the next
    // wait has to find them.
    RunSeconds(1.f);
    Click(lottery, "Panel/Buttons/Free1");
    EXPECT_EQ(lottery->LotteryNum, 2);
    ASSERT_TRUE(RunUntil([&] { return !Reel(0)->isStart && lottery->LotteryNum == 1; }, 8.f));
    // Locks belong to a slot, the way out to the whole screen: slot 0 is usable again while the
    // back button still waits for the other reel.
    EXPECT_TRUE(SlotPressable(0));
    EXPECT_TRUE(SlotLocked(1));
    EXPECT_FALSE(Pressable(lottery, "Panel/BackButton"));
    PressBack();
    EXPECT_EQ(Mgr()->GetUI(UIPage::UILottery), lottery);
    ASSERT_TRUE(RunUntil([&] { return !Spinning(); }, 8.f));
    EXPECT_TRUE(Pressable(lottery, "Panel/BackButton"));
    Click(lottery, "Panel/BackButton");
    EXPECT_EQ(Mgr()->GetUI(UIPage::UILottery), nullptr);
}

TEST_F(LotteryScreenTest, RefreshingTheScreenKeepsOneBlinkingChain) {
    ASSERT_NE(OpenLottery(), nullptr);
    ASSERT_GE(lottery->allLights.size(), 4u);
    // Each refresh could start the lights again. A chain left over from an earlier refresh would
    // add its own steps to lightCount, and two chains would count 8 where one counts 4.
    for (int i = 0; i < 3; ++i) lottery->RefreshPage({});
    Click(lottery, "Panel/Buttons/Free0");  // a free spin refreshes it too
    const int before = lottery->lightCount;
    // Four steps of half a second fit into 2.05 seconds. The small surplus lets the fourth happen,
    // and the fifth is still far off.
    RunSeconds(2.05f);
    EXPECT_EQ(lottery->lightCount - before, 4) << "one step every half second";
    // Neighbours alternate.
    const auto& lights = lottery->allLights;
    EXPECT_NE(lights[0]->sprite, lights[1]->sprite);
    EXPECT_EQ(lights[0]->sprite, lights[2]->sprite);
}

TEST_F(LotteryScreenTest, AVideoAnsweredAfterTheScreenClosedStartsNothing) {
    // With this host in place, accepting the dialog ends in a call to ADShowReward and the reward
    // waits until the host sends it. That opens the gap between press and answer in which the
    // player can leave; in the video tests above the spin follows within two frames.
    testsupport::ScriptedHost& host = testsupport::ScriptedHost::Install();
    host.SendAdTagToTrue();
    RunFrames(2);
    ASSERT_NE(OpenLottery(), nullptr);
    const int times = State().lotteryTimes;
    Click(lottery, "Panel/Buttons/Ad0");
    ASSERT_TRUE(testsupport::AnswerRewardDialog(true));
    ASSERT_EQ(host.CallCount("ADShowReward"), 1);
    // The player leaves while the video plays.
    Click(lottery, "Panel/BackButton");
    ASSERT_EQ(Mgr()->GetUI(UIPage::UILottery), nullptr);
    // The answer arrives for a screen that is closed. It must not start a reel, count a spin or
    // log an error.
    host.Send(testsupport::kAdManagerObject, "ReceiveRewardFromAndroid", "Reward");
    RunFrames(3);
    EXPECT_EQ(State().lotteryTimes, times);
    EXPECT_EQ(Tasks()->GetDailyTaskNum(DailyTask::LOTTERY), 0);
    EXPECT_EQ(ErrorLines(), "");
}

// ---- the sign-in screen ----

struct SignCase {
    const char* label;
    // The day that would be claimed next, 1 to 7. After the seventh claim it is 8, which has no
    // cell.
    int nextDay;
    bool claimedToday;
    // False in the cases where today's cell can still be claimed; the test uses it for that as
    // well.
    bool closeShown;
};

class SignScreenTest : public DailyScreensTest, public ::testing::WithParamInterface<SignCase> {};

TEST_P(SignScreenTest, TheCloseButtonHidesOnlyWhileADayCanBeClaimedAndTheBackKeyNeverCloses) {
    const SignCase& c = GetParam();
    // Both values are set before the screen opens, because it decides about its cells and its
    // close button from them.
    SignManager::Instance().SetnAlreadyLoginDayNum(c.nextDay);
    SignManager::Instance().SetbIsLoginRewardGotten(c.claimedToday);
    auto* sign = Open<UISign>(UIPage::UISign);
    ASSERT_NE(sign, nullptr);
    EXPECT_EQ(Shown(sign, "Panel/CloseButton"), c.closeShown);
    // Two presses, with a pause longer than the back key's interval after each, so the second one
    // is not ignored for coming too soon.
    for (int press = 0; press < 2; ++press) {
        PressBack();
        RunSeconds(0.6f);
    }
    EXPECT_EQ(Mgr()->GetUI(UIPage::UISign), sign);
    // These cases have a next day from 1 to 7, so the path built below names an existing cell.
    if (!c.closeShown) {
        // Today's cell is claimed through its button; the way out appears.
        const std::string cell = "Panel/Days/Day" + std::to_string(c.nextDay);
        EXPECT_TRUE(Pressable(sign, cell + "/Button"));
        Click(sign, cell + "/Button");
        EXPECT_TRUE(SignManager::Instance().bIsLoginRewardGotten());
        EXPECT_EQ(TextOf(sign, cell + "/RewardConut"), DayReward::kClaimedText);
        EXPECT_FALSE(Pressable(sign, cell + "/Button"));
        ASSERT_NE(Mgr()->GetUI(UIPage::UIGetReward), nullptr);
        // The reward popup is put away before the close button is looked for and pressed.
        Mgr()->HideUI(UIPage::UIGetReward);
        EXPECT_TRUE(Shown(sign, "Panel/CloseButton"));
    }
    // Reached in all cases, with the button there from the start or brought back by the claim.
    Click(sign, "Panel/CloseButton");
    EXPECT_EQ(Mgr()->GetUI(UIPage::UISign), nullptr);
    EXPECT_EQ(ErrorLines(), "");
}

INSTANTIATE_TEST_SUITE_P(Days, SignScreenTest,
                         ::testing::Values(SignCase{"FirstDayOpen", 1, false, false},
                                           SignCase{"SeventhDayOpen", 7, false, false},
                                           SignCase{"ClaimedToday", 3, true, true},
                                           // Every cell claimed: nothing to claim, so a way out.
                                           SignCase{"AfterTheSeventh", 8, false, true}),
                         [](const ::testing::TestParamInfo<SignCase>& info) {
                             return std::string(info.param.label);
                         });

TEST_F(DailyScreensTest, EachDayCellPaysItsOwnRewardOnce) {
    GiveBalances(0, 0);
    struct Day {
        int cash, dia;
        const char* gun;
    };
    // One entry for each cell in order. Day 2 gives a gun and no money, so its totals have to stay
    // as they were.
    const Day days[] = {{500, 0, nullptr}, {0, 0, "MP5"},       {0, 30, nullptr},    {20000, 0, nullptr},
                        {0, 50, nullptr},  {60000, 0, nullptr}, {100000, 0, nullptr}};
    // Running totals, so a cell that paid twice or paid its neighbour's reward would show in the
    // days after it too. After day 4 they are 20500 cash and 30 diamonds, after day 7 180500 and
    // 80.
    int cash = 0, dia = 0;
    for (int d = 0; d < 7; ++d) {
        SCOPED_TRACE(d + 1);
        // Stands for the next day: the claim mark is taken away, while the day number is left
        // alone and has to move on by itself with each claim.
        SignManager::Instance().SetbIsLoginRewardGotten(false);
        auto* sign = Open<UISign>(UIPage::UISign);
        ASSERT_NE(sign, nullptr);
        Click(sign, "Panel/Days/Day" + std::to_string(d + 1) + "/Button");
        cash += days[d].cash;
        dia += days[d].dia;
        EXPECT_EQ(State().Cash(), cash);
        EXPECT_EQ(State().Diamond(), dia);
        if (days[d].gun) {
            EXPECT_EQ(State().GetWeaponByName(days[d].gun)->Exist, WeaponExistState::Owned);
        }
        Mgr()->HideUI(UIPage::UIGetReward);
        Click(sign, "Panel/CloseButton");
        // An ASSERT, because the next round opens the screen again and needs this one gone.
        ASSERT_EQ(Mgr()->GetUI(UIPage::UISign), nullptr);
    }
    // Seven claims starting from day 1 leave the number at 8, the same value the AfterTheSeventh
    // case starts from.
    EXPECT_EQ(SignManager::Instance().nAlreadyLoginDayNum(), 8);
    EXPECT_EQ(ErrorLines(), "");
}

}  // namespace
