// The screens that end or interrupt a level, on a real battle of the test level: the level-won
// payment, story progress and the way back to the menu; the revive offer's countdown and its two
// revives; the level-lost screen's tap; the pause screen's settings, Resume and Quit.
#include <gtest/gtest.h>

#include <string>

#include "battle/BaseCameraScript.h"
#include "battle/GameScene.h"
#include "battle/InputController.h"
#include "battle/Player.h"
#include "core/DailyTaskMgr.h"
#include "core/DynamicData.h"
#include "core/GameApp.h"
#include "core/GameConfig.h"
#include "core/GameState.h"
#include "core/SoundManager.h"
#include "core/TipType.h"
#include "enemies/LevelCtrl.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/Window.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "screens/AdEmpty.h"
#include "screens/FadeAnimationScript.h"
#include "screens/UIComplete.h"
#include "screens/UIFail.h"
#include "screens/UIInGame.h"
#include "screens/UIMgr.h"
#include "screens/UIPause.h"
#include "screens/UIRevive.h"
#include "screens/UIShowTip.h"
#include "tests/support/AdSupport.h"
#include "tests/support/PlayerSupport.h"
#include "tests/support/ScriptedHost.h"

namespace {

using namespace Rotmarch;

// Starts a real battle with Open, then brings up the won, revive, lost or pause screen, either by
// the game's own route (a death, a win, the in-game pause button) or directly through the screen
// manager. The checks follow cash, diamonds, level records, time scale, play state and the hold on
// the mouse. Much of this lives in shared singletons, so tests that loop over cases rebuild the
// fixture with TearDown and SetUp after each one. Buttons are pressed by invoking their binding or
// with simulated mouse input, which suits only moments when the battle has let go of the mouse.
class UIResultTest : public testsupport::PlayerBattleTest {
protected:
    // Leaves a battle of the given level and mode running, with a fader present. The level and
    // mode have to be in the run data before StartBattle, and the objective's listeners are
    // cleared only after the battle has started.
    void Open(int level = 1, GameMode mode = GameMode::NORMAL) {
        // The menu's start-up chain: without a save file it starts one, so the screens can save.
        // Run here, before the run data below, so that the battle's start finds it done.
        ASSERT_TRUE(GameApp::GetInstance().StartUp());
        if (auto* run = DynamicData::Instance()) {
            run->isInit = true;
            run->teachFinished = true;
            run->SelectLevel = level;
            run->SetGameMode(mode);
        }
        StartBattle({});
        // A fatal assertion inside a called function returns only from that function, so the
        // failure has to be asked for here before going on.
        if (HasFatalFailure()) return;
        RunFrames(2);  // the fader has started
        ASSERT_NE(FadeAnimationScript::GetInstance(), nullptr);
        // The objective of the test level is not under test: counts made here must not win it.
        DynamicData* run = DynamicData::Instance();
        run->killNumListener = nullptr;
        run->headShotNumListener = nullptr;
        run->bossKillListener = nullptr;
    }

    static UIMgr* Mgr() { return UIMgr::Instance(); }
    static GameState& State() { return GameApp::GetInstance().GetGameState(); }
    static DynamicData& Run() { return *DynamicData::Instance(); }

    // Opens the page without parameters and returns it as T. A page built as another type is
    // recorded as a failure and comes back as null, so callers check the pointer before using it.
    template <class T>
    T* Show(UIPage page) {
        auto* ui = dynamic_cast<T*>(Mgr()->ShowUI(page, {}));
        EXPECT_NE(ui, nullptr) << UIPageName(page) << " is not its real screen";
        return ui;
    }

    // Clicks a button of the screen through its template binding.
    static void Click(BaseUI* ui, const std::string& path) {
        // Invoking the binding leaves out the mouse, anything lying over the button and frame
        // timing, and its effects are there as soon as the call returns. Where those things
        // matter, ClickAt is used.
        engine::Transform* t = ui->transform()->Find(path);
        ASSERT_NE(t, nullptr) << path;
        auto* b = t->gameObject()->GetComponent<engine::Button>();
        ASSERT_NE(b, nullptr) << path;
        b->onClick.Invoke(t->gameObject());
    }

    // A real click through the event system on the middle of an element of the screen.
    void ClickAt(BaseUI* ui, const std::string& path) {
        engine::Transform* t = ui->transform()->Find(path);
        ASSERT_NE(t, nullptr) << path;
        auto* rect = t->gameObject()->GetComponent<engine::RectTransform>();
        engine::Canvas* canvas = engine::RootCanvasOf(rect);
        ASSERT_TRUE(rect && canvas);
        engine::vec2 c[4];
        rect->GetCornersIn(canvas->transform(), c);
        // Corners 0 and 2 lie opposite each other, so half their sum is the centre: (10, 20) and
        // (30, 60) give (20, 40). That point is in canvas units and has to be converted to screen
        // units for the mouse.
        engine::Input::MoveMouse(canvas->CanvasToScreen((c[0] + c[2]) * 0.5f));
        // Move, press and release each get a frame of their own, so the event system sees them one
        // after another. A click therefore also advances the game by three frames, countdowns
        // included.
        RunFrames(1);
        engine::Input::PressMouseButton(0);
        RunFrames(1);
        engine::Input::ReleaseMouseButton(0);
        RunFrames(1);
    }

    static engine::Text* TextAt(BaseUI* ui, const std::string& path) {
        engine::Transform* t = ui->transform()->Find(path);
        return t ? t->gameObject()->GetComponent<engine::Text>() : nullptr;
    }

    // Opens the story levels 1..maxOpen.
    static void OpenStoryLevels(int maxOpen) {
        // Unlocking in ascending order should leave maxOpen as the highest open level. The check
        // after it also fails if a higher level was open already, which would change what the
        // reward and progress tests expect.
        for (int id = 1; id <= maxOpen; ++id) State().UnlockLevel(id);
        ASSERT_EQ(State().GetMaxLevelID(), maxOpen);
    }

    // Feeds the same counters the battle uses. Headshots are counted apart and add no kill:
    // Count(12, 3) gives 12 kills and 3 headshots.
    static void Count(int kills, int headShots) {
        for (int i = 0; i < kills; ++i) Run().DoKillEnemy();
        for (int i = 0; i < headShots; ++i) Run().DoHeadShot();
    }

    // Runs until the scene change to the loading scene has happened.
    bool LeftForTheMenu() {
        // Waits at most 6 s for the battle scene to be replaced, and gives false if that does not
        // happen. The loading scene is only a stop on the way, so targetScene tells whether the
        // menu comes next.
        return RunUntil([] { return engine::SceneManager::activeSceneName() != "BattleTest"; }, 6.f) &&
               Run().targetScene == "Main";
    }

    // Toasts are never registered: find them on the canvas, by the message they show.
    static int ToastsShowing(TipType tip) {
        // The count below looks at which part of the toast is active and not at the argument, so
        // this check keeps a caller from asking for another message and getting a misleading
        // number.
        EXPECT_EQ(tip, TipType::DIAMOND_NOT_ENOUGH) << "only the short-of-diamonds message is looked for";
        int n = 0;
        for (UIShowTip* t : engine::FindObjectsOfType<UIShowTip>())
            if (t->tip && t->tip->activeSelf()) ++n;
        return n;
    }

    // The error lines about these screens and their templates.
    static std::string ScreenErrors() {
        // Joins the matching error lines into one string, so that a failed comparison prints what
        // was logged.
        std::string out;
        for (const engine::LogEntry& e : engine::Debug::Captured())
            if (e.level == engine::LogLevel::Error &&
                (e.text.find("UIComplete") != std::string::npos ||
                 e.text.find("UIRevive") != std::string::npos || e.text.find("UIFail") != std::string::npos ||
                 e.text.find("UIPause") != std::string::npos ||
                 e.text.find("UI binding") != std::string::npos ||
                 e.text.find("reference") != std::string::npos))
                out += e.text + "\n";
        return out;
    }

    void Kill() {
        // The damage is far above the player's health but still goes through OnHit, so a revive's
        // shield absorbs it. After a revive, tests must let kReviveShield run out before they kill
        // again.
        player->OnHit(1e9f);
        ASSERT_EQ(player->GetState(), Player::DEAD_STATE);
    }

    // Whether the battle holds the mouse, once the frame's mouse rule has run.
    bool MouseHeld() {
        // The hold is decided during a frame, so asking for it costs one frame of game time. The
        // controller's answer is also compared with the real cursor lock, and the two must agree.
        RunFrames(1);
        const bool held = player->InputController()->HoldsMouse();
        EXPECT_EQ(held, engine::Input::lockState() == engine::CursorLockMode::Locked);
        return held;
    }

    // The countdown the revive offer's template starts from.
    static float TemplateDelay() {
        // Reads the template itself and not an open offer, so a test can tell whether a running
        // countdown has written into the template that later offers start from.
        engine::Template t = engine::Resources::LoadTemplate("UIRevive");
        auto* offer = t ? t.root()->GetComponent<UIRevive>() : nullptr;
        EXPECT_NE(offer, nullptr);
        return offer ? offer->delay : 0.f;
    }
};

// --- level won ---

TEST_F(UIResultTest, WinPaysLevelRewardPlusKillAndHeadshotBonusOnceAndDoublesForAVideo) {
    // Each case sets one level's configured reward to -150, which is paid as a positive amount:
    // 150 for the story level, twice that for the other two modes. The bonus is 1 per kill and 2
    // per headshot, so 12 and 3 add 18. The totals are 168 and 318, and a video raises them to 336
    // and 636.
    struct Case {
        const char* what;
        int level;
        GameMode mode;
        int maxOpen;
        int rewardLevel;  // whose configured reward is set to -150
        int expectReward;
        DailyTask task;
    } cases[] = {
        {"story level 4", 4, GameMode::NORMAL, 4, 4, 150, DailyTask::NORMAL_LEVEL},
        {"defend level pays twice the highest open story level", 3001, GameMode::DEFEND, 9, 9, 300,
         DailyTask::DEFEND_LEVEL},
        {"reward level", 1001, GameMode::REWARD, 9, 9, 300, DailyTask::REWARD_LEVEL},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Open(c.level, c.mode);
        OpenStoryLevels(c.maxOpen);
        LevelCfg* cfg = State().GetLevelData(c.rewardLevel);
        ASSERT_NE(cfg, nullptr);
        // The reward has to be in place before the screen opens, because opening is what computes
        // the sum and pays it.
        cfg->reward = -150;
        Count(12, 3);
        // Cash and the task count are taken after Open and just before the screen is shown, so the
        // differences below belong to this win alone.
        const int cash = State().Cash();
        const int tasks = DailyTaskMgr::Instance()->GetDailyTaskNum(c.task);

        auto* ui = Show<UIComplete>(UIPage::UIComplete);
        ASSERT_NE(ui, nullptr);
        EXPECT_EQ(ui->levelNum->text, std::to_string(c.expectReward));
        EXPECT_EQ(ui->levelKill->text, "12");
        EXPECT_EQ(ui->levelHeadShot->text, "6");
        const int total = c.expectReward + 12 + 6;
        EXPECT_EQ(ui->totalNum, total);
        EXPECT_EQ(ui->levelTotal->text, std::to_string(total));
        EXPECT_EQ(State().Cash(), cash + total);
        EXPECT_EQ(DailyTaskMgr::Instance()->GetDailyTaskNum(c.task), tasks + 1);
        EXPECT_FALSE(player->InputController()->EnableMoveInput()) << "control is taken from the player";
        ui->RefreshPage({});
        EXPECT_EQ(State().Cash(), cash + total) << "a second refresh pays nothing";

        Click(ui, "Panel/DoubleButton");
        EXPECT_EQ(State().Cash(), cash + total) << "nothing before the video is confirmed";
        ASSERT_TRUE(testsupport::AnswerRewardDialog(true));
        EXPECT_EQ(ui->levelTotal->text, std::to_string(2 * total));
        EXPECT_EQ(State().Cash(), cash + 2 * total);
        // Both handlers are called directly once the double has been paid. The repeated double
        // must be ignored, and Continue must start the fade without paying again.
        ui->OnDoublePressed();
        ui->OnContinuePressed();
        EXPECT_EQ(State().Cash(), cash + 2 * total) << "the double is paid once";
        EXPECT_TRUE(FadeAnimationScript::GetInstance()->enableAlphaAnimation);
        ASSERT_TRUE(LeftForTheMenu());
        // Leaving clears the kill and headshot counters, so they cannot add to the bonus of the
        // next level.
        EXPECT_EQ(Run().KillNum(), 0);
        EXPECT_EQ(Run().HeadShotNum(), 0);
        EXPECT_EQ(ScreenErrors(), "");
        TearDown();
        SetUp();
    }
}

TEST_F(UIResultTest, StoryProgressMovesOnlyWhileTheLastStoryLevelIsLocked) {
    // Only the first case makes progress: winning 29 while 30 is locked completes 29 and opens 30.
    // With 30 open already, winning 30 or replaying 12 changes no record. In reward mode the story
    // records of levels 3 and 4 stay as they were.
    struct Case {
        int maxOpen, level;
        GameMode mode;
        LevelState wonState, nextState;
    } cases[] = {
        {29, 29, GameMode::NORMAL, LevelState::Complete, LevelState::Open},
        {30, 30, GameMode::NORMAL, LevelState::Open, LevelState::Open},  // 31: nothing (no record)
        {30, 12, GameMode::NORMAL, LevelState::Open, LevelState::Open},
        {5, 3, GameMode::REWARD, LevelState::Open, LevelState::Open},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        Open(c.level, c.mode);
        OpenStoryLevels(c.maxOpen);
        Show<UIComplete>(UIPage::UIComplete);
        EXPECT_EQ(State().GetLevelData(c.level)->state, c.wonState);
        // Level 30 is the last with a record after it to look at. Reading the state of level 31
        // would go through a missing record.
        if (c.level < 30) {
            EXPECT_EQ(State().GetLevelData(c.level + 1)->state, c.nextState);
        }
        EXPECT_EQ(State().GetMaxLevelID(), c.level == 29 ? 30 : c.maxOpen);
        TearDown();
        SetUp();
    }
}

TEST_F(UIResultTest, PaymentIsSavedOnOpeningAndTheBackKeyContinues) {
    Open(3);
    Count(5, 0);
    const int cash = State().Cash();
    auto* ui = Show<UIComplete>(UIPage::UIComplete);
    ASSERT_NE(ui, nullptr);
    const int total = ui->totalNum;
    // Level 3 pays 360 and five kills add 5, which makes 365.
    EXPECT_EQ(total, 360 + 5);
    // Lets enough game time pass for the back key to be accepted.
    RunSeconds(0.6f);
    engine::Input::TapKey(engine::Key::Escape);
    RunFrames(1);
    EXPECT_TRUE(ui->leaving());
    EXPECT_EQ(State().Cash(), cash + total);
    ASSERT_TRUE(LeftForTheMenu());

    // Leaving the game on the result screen keeps the reward.
    RestartProcess();
    // The app is fetched again after the restart and loaded, so the cash and the level state
    // checked below come from the save and not from memory.
    GameApp& app = GameApp::GetInstance();
    app.Init();
    ASSERT_TRUE(app.Load());
    EXPECT_EQ(app.GetGameState().Cash(), cash + total);
    EXPECT_EQ(app.GetGameState().GetLevelData(3)->state, LevelState::Complete);
}

TEST_F(UIResultTest, TheObjectivesWinOpensTheRealResultScreenThatPays) {
    Open(1);
    const int cash = State().Cash();
    Count(2, 0);
    // Open has cleared the objective's listeners, so the two kills cannot win the level by
    // themselves, and the win is declared here by hand. It must open the screen on its own and pay
    // 200 + 2.
    ASSERT_TRUE(LevelCtrl::WinBattle());
    auto* ui = dynamic_cast<UIComplete*>(Mgr()->GetUI(UIPage::UIComplete));
    ASSERT_NE(ui, nullptr);
    EXPECT_EQ(ui->totalNum, 200 + 2);
    EXPECT_EQ(State().Cash(), cash + 202);
    EXPECT_EQ(State().GetLevelData(1)->state, LevelState::Complete);
    EXPECT_EQ(State().GetLevelData(2)->state, LevelState::Open);
    EXPECT_TRUE(LogContains("游戏结束"));
}

TEST_F(UIResultTest, ASecondResultScreenOfTheSameWinPaysNothingAndGoesAway) {
    Open(1);
    const int cash = State().Cash();
    auto* first = Show<UIComplete>(UIPage::UIComplete);
    ASSERT_NE(first, nullptr);
    const int total = first->totalNum;
    ASSERT_GT(total, 0);
    // The manager does build a second copy, so Show still gets a screen back. The copy pays
    // nothing and is gone a frame later, which is why it is held in a Ref, while the registry
    // keeps the first.
    engine::Ref<UIComplete> second(Show<UIComplete>(UIPage::UIComplete));
    EXPECT_EQ(State().Cash(), cash + total);
    RunFrames(1);
    EXPECT_FALSE(second);
    EXPECT_EQ(Mgr()->GetUI(UIPage::UIComplete), first);
}

TEST_F(UIResultTest, MissingLevelRecordPaysTheBonusAndSaysWhichLevel) {
    Open(1);
    const int cash = State().Cash();
    EXPECT_EQ(UIComplete::LevelReward(77), 0);
    EXPECT_TRUE(LogContains("level 77 has no configuration record"));
    // The level is switched only once the battle is running, so that just the payment meets the
    // missing record. The reward is then 0, and 4 kills plus one headshot worth 2 give 6.
    Run().SelectLevel = 77;
    Count(4, 1);
    auto* ui = Show<UIComplete>(UIPage::UIComplete);
    ASSERT_NE(ui, nullptr);
    EXPECT_EQ(ui->totalNum, 6);
    EXPECT_EQ(State().Cash(), cash + 6);
}

// --- revive offer ---

TEST_F(UIResultTest, DeathOpensTheOfferWhoseCountdownRunsOnGameTimeThenLosesTheLevel) {
    Open();
    // The death itself has to bring up the offer; the test never opens that page.
    Kill();
    auto* ui = dynamic_cast<UIRevive*>(Mgr()->GetUI(UIPage::UIRevive));
    ASSERT_NE(ui, nullptr) << "the level's loss opens the real revive offer";
    ASSERT_FLOAT_EQ(ui->delay, 5.f);
    EXPECT_EQ(ui->time->text, "5");
    EXPECT_FALSE(player->InputController()->EnableMoveInput());
    RunFrames(1);
    // The label drops the fraction: 5.0 shows as 5, and one frame later a value slightly below 5
    // shows as 4.
    EXPECT_EQ(ui->time->text, "4");

    engine::Time::SetTimeScale(0.f);
    const float left = ui->delay;
    RunSeconds(1.f);
    EXPECT_FLOAT_EQ(ui->delay, left) << "the count stands still while game time is stopped";
    engine::Time::SetTimeScale(1.f);

    // The back key is swallowed: it must not reach the in-game screen (which would pause).
    RunSeconds(0.6f);
    engine::Input::TapKey(engine::Key::Escape);
    RunFrames(1);
    EXPECT_EQ(Mgr()->GetUI(UIPage::UIPause), nullptr);

    // About 3.1 s of the 5 have now been counted, as the stopped second does not add to it, so the
    // offer must still be open. The remaining 1.9 s fit into the 2 s limit of the wait below.
    RunSeconds(2.5f);
    ASSERT_NE(Mgr()->GetUI(UIPage::UIRevive), nullptr);
    ASSERT_TRUE(RunUntil([&] { return Mgr()->GetUI(UIPage::UIRevive) == nullptr; }, 2.f));
    EXPECT_NE(dynamic_cast<UIFail*>(Mgr()->GetUI(UIPage::UIFail)), nullptr);
    EXPECT_EQ(player->GetState(), Player::DEAD_STATE);
}

TEST_F(UIResultTest, DiamondReviveNeedsThreeDiamondsAndResumesTheLevel) {
    Open();
    Kill();
    auto* ui = dynamic_cast<UIRevive*>(Mgr()->GetUI(UIPage::UIRevive));
    ASSERT_NE(ui, nullptr);
    // Alert_diamond takes a signed change, so a balance of 10 gives -8 here and ends at 2, one
    // short of the price.
    const int extra = 2 - State().Diamond();
    ASSERT_TRUE(State().Alert_diamond(extra));  // exactly 2 diamonds

    Click(ui, "Panel/DiamondButton");
    EXPECT_EQ(State().Diamond(), 2);
    EXPECT_EQ(ToastsShowing(TipType::DIAMOND_NOT_ENOUGH), 1);
    ASSERT_EQ(Mgr()->GetUI(UIPage::UIRevive), ui);
    const float left = ui->delay;
    RunFrames(3);
    EXPECT_LT(ui->delay, left) << "the count goes on";

    // One more diamond makes exactly 3. The revive must accept that and leave a balance of 0.
    ASSERT_TRUE(State().Alert_diamond(1));
    ui->OnDiamondRevivePressed();
    EXPECT_EQ(State().Diamond(), 0);
    EXPECT_EQ(Mgr()->GetUI(UIPage::UIRevive), nullptr);
    EXPECT_EQ(player->GetHp(), player->GetMaxHp());
    EXPECT_NE(player->GetState(), Player::DEAD_STATE);
    EXPECT_EQ(scene->PlayingState(), PlayingState::GamePlaying);
    EXPECT_TRUE(player->InputController()->EnableMoveInput());
    EXPECT_EQ(Run().reviveNum, 1);
    // Six seconds are longer than the whole countdown. If the closed offer were still counting, it
    // would have opened the lost screen by now.
    RunSeconds(6.f);
    EXPECT_EQ(Mgr()->GetUI(UIPage::UIFail), nullptr);
}

TEST_F(UIResultTest, ShortOfDiamondsTheToastLeavesTheVideoButtonToBeClickedAndGoes) {
    Open();
    ASSERT_TRUE(State().Alert_diamond(2 - State().Diamond()));
    Kill();
    auto* ui = dynamic_cast<UIRevive*>(Mgr()->GetUI(UIPage::UIRevive));
    ASSERT_NE(ui, nullptr);
    // The mouse has to be free before a real click can reach the button.
    ASSERT_FALSE(MouseHeld());
    ClickAt(ui, "Panel/DiamondButton");
    ASSERT_EQ(ToastsShowing(TipType::DIAMOND_NOT_ENOUGH), 1);
    ASSERT_EQ(Mgr()->GetUI(UIPage::UIRevive), ui);
    // The toast is still showing at this point, so the click only arrives if the toast lets
    // pointer input through to the offer.
    ClickAt(ui, "Panel/VideoButton");
    ASSERT_TRUE(testsupport::AnswerRewardDialog(true)) << "the toast must not swallow the click";
    EXPECT_EQ(Mgr()->GetUI(UIPage::UIRevive), nullptr);
    EXPECT_EQ(player->GetHp(), player->GetMaxHp());
    EXPECT_EQ(State().Diamond(), 2);
    EXPECT_TRUE(RunUntil([] { return ToastsShowing(TipType::DIAMOND_NOT_ENOUGH) == 0; }, 3.f))
        << "a toast goes by itself";
}

TEST_F(UIResultTest, VideoReviveIsFreeAndRevivesAgainAfterASecondDeath) {
    Open();
    const int diamonds = State().Diamond();
    for (int death = 1; death <= 2; ++death) {
        SCOPED_TRACE(death);
        if (death == 2) RunSeconds(Player::kReviveShield + 0.5f);  // past the revive's shield
        Kill();
        auto* ui = dynamic_cast<UIRevive*>(Mgr()->GetUI(UIPage::UIRevive));
        ASSERT_NE(ui, nullptr);
        Click(ui, "Panel/VideoButton");
        ASSERT_TRUE(testsupport::AnswerRewardDialog(true));
        EXPECT_EQ(Mgr()->GetUI(UIPage::UIRevive), nullptr);
        EXPECT_EQ(player->GetHp(), player->GetMaxHp());
        EXPECT_EQ(scene->PlayingState(), PlayingState::GamePlaying);
        // Each revive adds one to the run's count, and a second death is offered the video again.
        EXPECT_EQ(Run().reviveNum, death);
    }
    EXPECT_EQ(State().Diamond(), diamonds);
    EXPECT_EQ(ScreenErrors(), "");
}

TEST_F(UIResultTest, EveryOfferCountsDownAfreshAndEveryReviveShieldsForTenSecondsOfGameTime) {
    Open();
    const float delay = TemplateDelay();
    // The longest wait below is 1.5 s, so the template's count has to be well above that, or the
    // offer would run out before its button is clicked.
    ASSERT_GT(delay, 2.f);
    // The first revive is paid with diamonds out of the starting balance, the next two with
    // videos, so the shield is checked for both ways of reviving.
    const char* buttons[] = {"Panel/DiamondButton", "Panel/VideoButton", "Panel/VideoButton"};
    for (int death = 1; death <= 3; ++death) {
        SCOPED_TRACE(death);
        Kill();
        auto* ui = dynamic_cast<UIRevive*>(Mgr()->GetUI(UIPage::UIRevive));
        ASSERT_NE(ui, nullptr);
        EXPECT_EQ(engine::FindObjectsOfType<UIRevive>().size(), 1u) << "no offer left over";
        EXPECT_FLOAT_EQ(ui->delay, delay) << "each offer starts from the template's count";
        EXPECT_EQ(ui->time->text, std::to_string(static_cast<int>(delay)));
        // Each offer is left at another count: none may carry over into the next.
        RunSeconds(0.5f * static_cast<float>(death));
        // The waits are 0.5, 1.0 and 1.5 s, so a count of 5 stands near 4.5, 4.0 and 3.5. The
        // tolerance allows for the wait being made of whole frames.
        EXPECT_NEAR(ui->delay, delay - 0.5f * static_cast<float>(death), 0.05f);
        EXPECT_FLOAT_EQ(TemplateDelay(), delay);
        Click(ui, buttons[death - 1]);
        if (death > 1) {
            ASSERT_TRUE(testsupport::AnswerRewardDialog(true));
        }
        ASSERT_EQ(engine::FindObjectsOfType<UIRevive>().size(), 0u);
        ASSERT_EQ(player->GetHp(), player->GetMaxHp());

        // The shield counts game time: a pause in the middle does not wear it down.
        RunSeconds(4.f);
        engine::Time::SetTimeScale(0.f);
        RunSeconds(8.f);
        engine::Time::SetTimeScale(1.f);
        // Together with the 4 s before the stop this reaches 0.3 s short of the shield's end, so
        // the first hit is absorbed. The next 0.5 s lead 0.2 s past it, and the second hit takes
        // its full 10. For a shield of 10 s the hits fall at 9.7 and 10.2 s.
        RunSeconds(Player::kReviveShield - 4.f - 0.3f);
        player->OnHit(10.f);
        EXPECT_EQ(player->GetHp(), player->GetMaxHp()) << "within the shield";
        RunSeconds(0.5f);
        player->OnHit(10.f);
        EXPECT_EQ(player->GetHp(), player->GetMaxHp() - 10.f) << "after the shield";
        EXPECT_EQ(Mgr()->GetUI(UIPage::UIFail), nullptr);
    }
    EXPECT_EQ(Run().reviveNum, 3);
}

TEST_F(UIResultTest, TheBackKeyDoesNothingOnTheReviveOfferNorOnTheLostScreen) {
    Open();
    // Game time passes before the death, so the back key is not refused merely because it comes
    // too early.
    RunSeconds(0.6f);
    Kill();
    auto* offer = dynamic_cast<UIRevive*>(Mgr()->GetUI(UIPage::UIRevive));
    ASSERT_NE(offer, nullptr);
    const float left = offer->delay;
    engine::Input::TapKey(engine::Key::Escape);
    RunFrames(2);
    EXPECT_EQ(Mgr()->GetUI(UIPage::UIRevive), offer);
    // The press must neither stop the countdown nor speed it up: two frames take off exactly two
    // frames' worth of time.
    EXPECT_NEAR(offer->delay, left - 2 * testsupport::kFrame, 1e-3f) << "the count goes on";
    EXPECT_EQ(Mgr()->GetUI(UIPage::UIPause), nullptr);
    EXPECT_FALSE(MouseHeld());

    // The limit follows the template's count with a second to spare, so the wait still fits if the
    // template gets a longer one.
    ASSERT_TRUE(RunUntil([&] { return Mgr()->GetUI(UIPage::UIFail) != nullptr; }, TemplateDelay() + 1.f));
    auto* lost = dynamic_cast<UIFail*>(Mgr()->GetUI(UIPage::UIFail));
    ASSERT_NE(lost, nullptr);
    RunSeconds(0.6f);
    engine::Input::TapKey(engine::Key::Escape);
    RunFrames(2);
    EXPECT_FALSE(lost->isTouched);
    EXPECT_EQ(Mgr()->GetUI(UIPage::UIFail), lost);
    EXPECT_FALSE(FadeAnimationScript::GetInstance()->enableAlphaAnimation) << "no way out by the key";
    EXPECT_FALSE(MouseHeld());
}

// Every screen that stops play lets go of the mouse, so its buttons can be clicked; the battle
// takes it back when play goes on.
TEST_F(UIResultTest, StoppingScreensLetGoOfTheMouseAndPlayGoingOnTakesItBack) {
    Open();
    ASSERT_TRUE(MouseHeld());

    // Pausing goes through the in-game screen's own button handler, the same route a player takes.
    scene->GetUIInGame()->OnPausePressed();
    EXPECT_FALSE(MouseHeld()) << "pause";
    Click(Mgr()->GetUI(UIPage::UIPause), "Panel/ResumeButton");
    EXPECT_TRUE(MouseHeld()) << "resumed";

    // The advert manager's dialog is not a screen of the scene, but it stops play too.
    AdEmpty::Get()->ShowRewardPanel(UIComplete::kDialogText, nullptr);
    EXPECT_FALSE(MouseHeld()) << "reward dialog";
    ASSERT_TRUE(testsupport::AnswerRewardDialog(false));
    EXPECT_TRUE(MouseHeld()) << "dialog declined";

    Kill();
    EXPECT_FALSE(MouseHeld()) << "revive offer";
    Click(Mgr()->GetUI(UIPage::UIRevive), "Panel/VideoButton");
    ASSERT_TRUE(testsupport::AnswerRewardDialog(true));
    EXPECT_TRUE(MouseHeld()) << "revived";

    // Opened while the battle still plays: the screen itself stops play.
    auto* complete = Show<UIComplete>(UIPage::UIComplete);
    ASSERT_NE(complete, nullptr);
    ASSERT_EQ(scene->PlayingState(), PlayingState::GamePlaying)
        << "opened directly, before a win is declared";
    EXPECT_FALSE(MouseHeld()) << "level won";
    // Hiding the won screen is enough to give the mouse back, because the play state never left
    // GamePlaying.
    Mgr()->HideUI(UIPage::UIComplete);
    EXPECT_TRUE(MouseHeld());

    RunSeconds(Player::kReviveShield + 0.5f);
    Kill();
    Mgr()->HideUI(UIPage::UIRevive);
    ASSERT_NE(Show<UIFail>(UIPage::UIFail), nullptr);
    // The play state is put back to GamePlaying by hand, so the lost screen alone has to account
    // for the released mouse.
    scene->SetPlayingState(PlayingState::GamePlaying);
    EXPECT_FALSE(MouseHeld()) << "level lost";
}

// --- level lost ---

TEST_F(UIResultTest, LostLevelSilencesTheMusicAndOnlyTheFirstTapLeaves) {
    Open();
    Kill();
    engine::GameObject* cam = engine::GameObject::Find("Main Camera");
    ASSERT_NE(cam, nullptr);
    auto* music = cam->GetComponent<engine::AudioSource>();
    ASSERT_NE(music, nullptr);
    // Set to full volume first, so that the 0 found later is known to come from the lost screen.
    music->volume = 1.f;
    // The offer is hidden directly, which saves waiting for its countdown and keeps it from
    // opening a lost screen of its own.
    Mgr()->HideUI(UIPage::UIRevive);
    auto* ui = Show<UIFail>(UIPage::UIFail);
    ASSERT_NE(ui, nullptr);
    EXPECT_EQ(music->volume, 0.f);
    EXPECT_TRUE(LogContains("失败"));

    // A real tap anywhere on the screen.
    engine::Input::MoveMouse({engine::Screen::width() * 0.3f, engine::Screen::height() * 0.7f});
    engine::Input::PressMouseButton(0);
    RunFrames(1);
    engine::Input::ReleaseMouseButton(0);
    EXPECT_TRUE(ui->isTouched);
    EXPECT_TRUE(Mgr()->registeredScreens().empty()) << "the registry is emptied for the scene change";

    // A later tap changes nothing: the registry stays as it is now.
    Mgr()->ShowUI(UIPage::UIGift, {});
    engine::PointerEventData e;
    ui->OnPointerDown(e);
    EXPECT_NE(Mgr()->GetUI(UIPage::UIGift), nullptr);
    // A kill counted after the tap must be gone as well, so the counters have to be cleared at the
    // moment of leaving and not just when the screen is tapped.
    Run().DoKillEnemy();
    ASSERT_TRUE(LeftForTheMenu());
    EXPECT_EQ(Run().KillNum(), 0);
    EXPECT_EQ(ScreenErrors(), "");
}

// --- pause ---

TEST_F(UIResultTest, PauseShowsTheSettingsAndItsSlidersAndSwitchesApplyThem) {
    Open();
    // With limits 5 and 45 the slider shows (25 - 5) / 40 = 0.5. Going the other way, 0.75 gives 5
    // + 0.75 * 40 = 35.
    scene->GetCamera()->cameraSwingSpeed = 25.f;
    // Effects are switched off while the music stays on, so the two switches must show different
    // states, and a mix-up between them would be noticed.
    SoundManager::Instance()->SetEffectOn(false);
    scene->GetUIInGame()->OnPausePressed();
    auto* ui = dynamic_cast<UIPause*>(Mgr()->GetUI(UIPage::UIPause));
    ASSERT_NE(ui, nullptr);
    EXPECT_EQ(scene->PlayingState(), PlayingState::GamePause);
    ASSERT_FLOAT_EQ(ui->minCtrlValue, 5.f);
    ASSERT_FLOAT_EQ(ui->maxCtrlValue, 45.f);
    EXPECT_FLOAT_EQ(ui->slider1->value(), 0.5f);
    EXPECT_EQ(ui->text1->text, "50%");
    EXPECT_TRUE(ui->music->isOn());
    EXPECT_FALSE(ui->effect->isOn());
    EXPECT_FLOAT_EQ(scene->GetCamera()->cameraSwingSpeed, 25.f) << "showing the value changes nothing";

    ui->slider1->SetValue(0.75f);  // through the template's binding
    EXPECT_EQ(ui->text1->text, "75%");
    EXPECT_FLOAT_EQ(scene->GetCamera()->cameraSwingSpeed, 35.f);
    EXPECT_FLOAT_EQ(State().cameraSwingSpeed, 35.f);
    // The label cuts the fraction off and does not round, so 33.7 % reads 33%. The second slider
    // must also leave the camera's turn speed alone.
    ui->slider2->SetValue(0.337f);
    EXPECT_EQ(ui->text2->text, "33%");
    EXPECT_FLOAT_EQ(scene->GetCamera()->cameraSwingSpeed, 35.f);

    auto* music = engine::GameObject::Find("Main Camera")->GetComponent<engine::AudioSource>();
    ASSERT_NE(music, nullptr);
    ui->music->SetIsOn(false);
    EXPECT_FALSE(SoundManager::Instance()->MusicOn());
    EXPECT_EQ(music->volume, 0.f);
    ui->music->SetIsOn(true);
    EXPECT_EQ(music->volume, 1.f);
    ui->effect->SetIsOn(true);
    EXPECT_TRUE(SoundManager::Instance()->EffectOn());

    // Resume: play goes on, and closing saves the turn speed.
    Click(ui, "Panel/ResumeButton");
    EXPECT_EQ(Mgr()->GetUI(UIPage::UIPause), nullptr);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.f);
    EXPECT_EQ(scene->PlayingState(), PlayingState::GamePlaying);
    EXPECT_TRUE(player->InputController()->EnableShootingInput());
    EXPECT_EQ(ScreenErrors(), "");
    // After the restart only a saved value can bring back the 35, so this shows that closing the
    // pause screen wrote it.
    RestartProcess();
    GameApp& app = GameApp::GetInstance();
    app.Init();
    ASSERT_TRUE(app.Load());
    EXPECT_FLOAT_EQ(app.GetGameState().cameraSwingSpeed, 35.f);
}

// Each slider's handle stays on its track from 0 to 100 %, its centre at the value.
TEST_F(UIResultTest, PauseSliderHandlesStayOnTheirTracksAtBothEnds) {
    Open();
    scene->GetUIInGame()->OnPausePressed();
    auto* ui = dynamic_cast<UIPause*>(Mgr()->GetUI(UIPage::UIPause));
    ASSERT_NE(ui, nullptr);
    engine::Canvas* canvas = engine::RootCanvasOf(ui);
    ASSERT_NE(canvas, nullptr);
    // Gives the left edge in x and the right edge in y. Both are measured in the canvas's
    // coordinates, so a handle and its track can be compared although they are different
    // rectangles in the hierarchy.
    auto span = [&](const engine::RectTransform* r) {
        engine::vec2 c[4];
        r->GetCornersIn(canvas->transform(), c);
        return engine::vec2(c[0].x, c[2].x);
    };
    for (engine::Slider* slider : {ui->slider1.get(), ui->slider2.get()}) {
        ASSERT_TRUE(slider && slider->handleRect) << "a slider without its handle";
        const engine::vec2 track = span(slider->GetComponent<engine::RectTransform>());
        for (float value : {0.f, 0.5f, 1.f}) {
            // Moving the slider through SetValue has to place the handle before the corners are
            // read, as no frame is run in between.
            slider->SetValue(value);
            const engine::vec2 handle = span(slider->handleRect.get());
            const std::string where = slider->gameObject()->name() + " at " + std::to_string(value);
            EXPECT_GE(handle.x, track.x - 0.01f) << where;
            EXPECT_LE(handle.y, track.y + 0.01f) << where;
            // At the ends the handle meets the track's end: the full range is used.
            if (value == 0.f) {
                // At 0 the left edges must coincide and at 1 the right edges. At 0.5 the test only
                // asks that the handle lies within the track.
                EXPECT_NEAR(handle.x, track.x, 0.01f) << where;
            } else if (value == 1.f) {
                EXPECT_NEAR(handle.y, track.y, 0.01f) << where;
            }
        }
    }
}

TEST_F(UIResultTest, PauseFromTheBackKeyIgnoresFurtherPressesButResumeWorks) {
    Open();
    RunSeconds(0.6f);
    engine::Input::TapKey(engine::Key::Escape);
    RunFrames(1);
    ASSERT_NE(Mgr()->GetUI(UIPage::UIPause), nullptr);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.f);
    for (int i = 0; i < 3; ++i) {
        // The frames run, but no game time passes while the game is paused, so the half second
        // since the press that opened the screen never ends.
        RunSeconds(0.6f);
        engine::Input::TapKey(engine::Key::Escape);
        RunFrames(1);
    }
    ASSERT_NE(Mgr()->GetUI(UIPage::UIPause), nullptr) << "game time stands still: the key is ignored";
    Click(Mgr()->GetUI(UIPage::UIPause), "Panel/ResumeButton");
    EXPECT_EQ(Mgr()->GetUI(UIPage::UIPause), nullptr);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.f);

    // Opened with the button, the first back press resumes.
    RunSeconds(0.6f);
    // Opening with the button does not count as a back press. The 0.6 s of game time before it
    // have already ended the wait after the last honoured press, so the next one is taken although
    // time now stands still.
    scene->GetUIInGame()->OnPausePressed();
    ASSERT_NE(Mgr()->GetUI(UIPage::UIPause), nullptr);
    engine::Input::TapKey(engine::Key::Escape);
    RunFrames(1);
    EXPECT_EQ(Mgr()->GetUI(UIPage::UIPause), nullptr);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.f);
}

TEST_F(UIResultTest, PauseGoneWithItsSceneDoesNotLeaveTimeStopped) {
    Open();
    scene->GetUIInGame()->OnPausePressed();
    ASSERT_NE(Mgr()->GetUI(UIPage::UIPause), nullptr);
    ASSERT_FLOAT_EQ(engine::Time::timeScale(), 0.f);
    // The scene is replaced without Resume or Quit having been pressed, so removing the pause
    // screen must itself restore the time scale. Otherwise the next scene would start frozen.
    ASSERT_TRUE(engine::SceneManager::LoadSceneNow("loading"));
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.f);
}

TEST_F(UIResultTest, QuitStartsTimeAgainAndLeavesForTheMenuOnce) {
    Open();
    Count(3, 1);
    scene->GetUIInGame()->OnPausePressed();
    auto* ui = dynamic_cast<UIPause*>(Mgr()->GetUI(UIPage::UIPause));
    ASSERT_NE(ui, nullptr);
    Click(ui, "Panel/QuitButton");
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.f);
    EXPECT_EQ(scene->PlayingState(), PlayingState::GamePlaying);
    // Unlike Continue on the won screen, this is checked before the scene changes: the three kills
    // are gone as soon as Quit returns.
    EXPECT_EQ(Run().KillNum(), 0);
    EXPECT_TRUE(FadeAnimationScript::GetInstance()->enableAlphaAnimation);
    // The screen is still registered during the fade, so its Resume handler can be reached and has
    // to ignore the call.
    ui->OnResumePressed();
    EXPECT_EQ(Mgr()->GetUI(UIPage::UIPause), ui) << "no resume once the way out has started";
    ASSERT_TRUE(LeftForTheMenu());
}

// --- rewarded videos, through the advert manager's dialog ---

// The double payment and the video revive as a person clicks them: the button, then "观看" in the
// dialog; with no advert service granted at once, with one paid when the host reports the video.
TEST_F(UIResultTest, DoubleAndVideoReviveAskThroughTheDialogAndPayWhenTheVideoIsGranted) {
    // Both cases must end with the same revive and the same payment. Only the number of videos
    // asked of the host differs.
    struct Case {
        const char* what;
        bool served;  // the host serves adverts and answers "Reward" itself
    } cases[] = {{"no advert service", false}, {"adverts served", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Open(4);
        auto& host = testsupport::ScriptedHost::Install();
        if (c.served) {
            host.AnswerRewardedVideos("Reward");
            // Get makes sure the advert manager exists before the host addresses it. The frame
            // afterwards lets the message arrive, and AdTag shows that it did.
            AdEmpty::Get();
            host.SendAdTagToTrue();
            RunFrames(1);
            ASSERT_TRUE(AdEmpty::Instance()->AdTag);
        }
        const int diamonds = State().Diamond();

        // The revive offer.
        Kill();
        auto* offer = dynamic_cast<UIRevive*>(Mgr()->GetUI(UIPage::UIRevive));
        ASSERT_NE(offer, nullptr);
        ASSERT_FALSE(MouseHeld());
        ClickAt(offer, "Panel/VideoButton");
        ASSERT_TRUE(testsupport::RewardDialogShowing());
        EXPECT_EQ(AdEmpty::Instance()
                      ->transform()
                      ->Find("CustomCanvas/Panel/RewardDialog/Text_Dialog")
                      ->gameObject()
                      ->GetComponent<engine::Text>()
                      ->text,
                  "观看视频可以复活");
        EXPECT_EQ(player->GetState(), Player::DEAD_STATE) << "nothing before the video";
        EXPECT_FALSE(MouseHeld());
        ASSERT_TRUE(testsupport::AnswerRewardDialog(true));
        // The host answers later than the click, so one more frame is needed before the revive can
        // be seen. Without an advert service the reward has been granted already and the frame
        // changes nothing.
        RunFrames(1);  // the host's answer
        EXPECT_EQ(Mgr()->GetUI(UIPage::UIRevive), nullptr);
        EXPECT_EQ(player->GetHp(), player->GetMaxHp());
        EXPECT_EQ(Run().reviveNum, 1);
        EXPECT_EQ(State().Diamond(), diamonds);
        EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.f);
        EXPECT_TRUE(MouseHeld()) << "play goes on and the battle takes the mouse back";
        // Without a service the reward is given without asking the host, so no call is recorded.
        EXPECT_EQ(host.CallCount("ADShowReward"), c.served ? 1 : 0);

        // The level won, paid twice for a video.
        Count(12, 3);
        const int cash = State().Cash();
        auto* won = Show<UIComplete>(UIPage::UIComplete);
        ASSERT_NE(won, nullptr);
        // The total is taken from the screen, so this test depends on the doubling and not on
        // level 4's configured reward.
        const int total = won->totalNum;
        ASSERT_FALSE(MouseHeld());
        ClickAt(won, "Panel/DoubleButton");
        ASSERT_TRUE(testsupport::RewardDialogShowing());
        EXPECT_EQ(State().Cash(), cash + total);
        ASSERT_TRUE(testsupport::AnswerRewardDialog(true));
        RunFrames(1);
        EXPECT_EQ(won->levelTotal->text, std::to_string(2 * total));
        EXPECT_EQ(State().Cash(), cash + 2 * total);
        // The count covers the whole case, one video for the revive and one for the double
        // payment.
        EXPECT_EQ(host.CallCount("ADShowReward"), c.served ? 2 : 0);
        EXPECT_TRUE(LogContains("ADShowChaPing")) << "the result screen asks for an interstitial";
        ASSERT_TRUE(LeftForTheMenu());
        EXPECT_EQ(ScreenErrors(), "");
        TearDown();
        SetUp();
    }
}

// The offer waits while the person decides and while the video runs, so a revive paid with a
// video finds it open; a video answered after the offer went another way revives nothing.
TEST_F(UIResultTest, TheReviveOfferWaitsForItsVideoAndALateAnswerRevivesNothing) {
    Open();
    auto& host = testsupport::ScriptedHost::Install();  // it never answers
    AdEmpty::Get();
    host.SendAdTagToTrue();
    RunFrames(1);
    // Adds the price in advance, so that the diamond button can pay later while the video is still
    // unanswered.
    ASSERT_TRUE(State().Alert_diamond(UIRevive::kDiamondPrice));
    const int diamonds = State().Diamond();

    Kill();
    auto* offer = dynamic_cast<UIRevive*>(Mgr()->GetUI(UIPage::UIRevive));
    ASSERT_NE(offer, nullptr);
    ASSERT_FALSE(MouseHeld());
    ClickAt(offer, "Panel/VideoButton");
    ASSERT_TRUE(testsupport::RewardDialogShowing());
    const float left = offer->delay;
    // This is longer than the whole countdown, so the offer would be lost by now if it went on
    // counting behind the dialog.
    RunSeconds(TemplateDelay() + 1.f);
    EXPECT_FLOAT_EQ(offer->delay, left) << "the count waits while the person decides";
    ASSERT_TRUE(testsupport::AnswerRewardDialog(true));
    // While the video is pending, game time is stopped, and the countdown, which runs on game
    // time, stops with it.
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.f);
    RunSeconds(5.f);
    EXPECT_FLOAT_EQ(offer->delay, left);
    ASSERT_EQ(Mgr()->GetUI(UIPage::UIRevive), offer);

    // No answer yet: the person pays with diamonds instead.
    ClickAt(offer, "Panel/DiamondButton");
    ASSERT_EQ(Mgr()->GetUI(UIPage::UIRevive), nullptr);
    EXPECT_EQ(State().Diamond(), diamonds - UIRevive::kDiamondPrice);
    // Sends the overdue reward straight to the manager's object. The one revive counted so far is
    // the diamond one, so the number must stay at 1, and time must be running again.
    host.Send(testsupport::kAdManagerObject, "ReceiveRewardFromAndroid", "Reward");
    RunFrames(1);
    EXPECT_EQ(Run().reviveNum, 1) << "the video's reward finds no offer";
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.f);
    EXPECT_EQ(ScreenErrors(), "");

    // Declined: the count goes on; a video never answered ends its wait and the count resumes.
    RunSeconds(Player::kReviveShield + 0.5f);
    Kill();
    offer = dynamic_cast<UIRevive*>(Mgr()->GetUI(UIPage::UIRevive));
    ASSERT_NE(offer, nullptr);
    ASSERT_FALSE(MouseHeld());
    ClickAt(offer, "Panel/VideoButton");
    ASSERT_TRUE(testsupport::AnswerRewardDialog(false));
    // Taken right after the refusal, so a lower value a few frames later proves that the countdown
    // resumed.
    const float afterNo = offer->delay;
    RunFrames(6);
    EXPECT_LT(offer->delay, afterNo);
    ClickAt(offer, "Panel/VideoButton");
    ASSERT_TRUE(testsupport::AnswerRewardDialog(true));
    const float waiting = offer->delay;
    // Goes half a second past the manager's waiting limit. The host never answers, so reaching
    // that limit is what has to start time again.
    RunSeconds(AdEmpty::kAnswerWaitSeconds + 0.5f, 0.1f);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.f);
    RunFrames(6);
    EXPECT_LT(offer->delay, waiting) << "the count goes on once the wait is over";
    // The unanswered video must not count as a revive either, which leaves the diamond one as the
    // only one.
    EXPECT_EQ(Run().reviveNum, 1);
}

}  // namespace

namespace {

// The advert dialog sits over the won screen: the back key answers the dialog (no video, nothing
// paid) and does not reach the screen below, which would leave the level.
TEST_F(UIResultTest, TheBackKeyOnTheAdvertDialogDeclinesItAndNeverReachesTheScreenBelow) {
    Open(4);
    testsupport::ScriptedHost::Install();
    auto* won = Show<UIComplete>(UIPage::UIComplete);
    ASSERT_NE(won, nullptr);
    // Cash is read after opening, when the single payment has already been made, so any later
    // change would be a second payment.
    const int cash = State().Cash();
    // Game time has to pass before the key is pressed, so that a screen left standing is due to
    // the dialog and not to the half-second limit.
    RunSeconds(0.6f);
    ClickAt(won, "Panel/DoubleButton");
    ASSERT_TRUE(testsupport::RewardDialogShowing());
    engine::Input::TapKey(engine::Key::Escape);
    RunFrames(1);
    EXPECT_FALSE(testsupport::RewardDialogShowing()) << "the dialog is answered with No";
    EXPECT_EQ(Mgr()->GetUI(UIPage::UIComplete), won) << "the won screen stays";
    EXPECT_FALSE(FadeAnimationScript::GetInstance()->enableAlphaAnimation) << "no way out to the menu";
    EXPECT_EQ(State().Cash(), cash) << "nothing paid twice";
    // The press that answered the dialog may count towards the limit, so another 0.6 s go by
    // before the key is tried on the won screen itself.
    RunSeconds(0.6f);
    engine::Input::TapKey(engine::Key::Escape);
    RunFrames(1);
    EXPECT_TRUE(FadeAnimationScript::GetInstance()->enableAlphaAnimation)
        << "with no dialog the key is Continue";
}

}  // namespace
