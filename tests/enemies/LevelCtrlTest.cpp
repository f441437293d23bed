// The level objective: its texts, the counted objectives, the countdown and its freeze during the
// revive offer, the listed spawners, the level exit, and that a level is won once and only in play.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "battle/GameScene.h"
#include "core/DynamicData.h"
#include "core/GameApp.h"
#include "enemies/BaseEnemySpawn.h"
#include "enemies/HitScript.h"
#include "enemies/LevelCtrl.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "screens/UIMgr.h"
#include "tests/support/GameTest.h"
#include "tests/support/LevelSupport.h"
#include "tests/support/UiSupport.h"

namespace {

using namespace Rotmarch;
using testsupport::CountScreens;

// One call of the progress callback. The equality operator lets a test compare a whole vector of
// calls, so a missing, extra or reordered call fails.
struct Progress {
    std::string text;
    bool needAction;
    bool operator==(const Progress& o) const { return text == o.text && needAction == o.needAction; }
};

class LevelCtrlTest : public testsupport::GameTest {
protected:
    // The canvas and the UIMgr have to exist before the battle is made. The ASSERT ends SetUp
    // early if there is no manager, and gtest then skips the test body, so no test runs with a
    // null scene.
    void SetUp() override {
        GameTest::SetUp();
        testsupport::MakeCanvas("Canvas");
        ASSERT_NE(UIMgr::Instance(), nullptr);
        scene = testsupport::MakeBareBattle();
    }

    // Builds a controller whose target, number and spawner list are set inside the configuration
    // callback. An empty spawner list leaves the win to the objective itself.
    LevelCtrl* MakeCtrl(LevelTarget target, int targetNum, std::vector<BaseEnemySpawn*> spawners = {}) {
        return testsupport::AddConfigured<LevelCtrl>("LevelCtrl", [&](LevelCtrl& c) {
            c.target = target;
            c.targetNum = targetNum;
            for (BaseEnemySpawn* s : spawners) c.enemySpawn.emplace_back(s);
        });
    }
    // The in-game screen's progress setter.
    void Listen(LevelCtrl* ctrl) {
        // Registering the callback sends a first entry at once, such as "0/3". Clearing afterwards
        // leaves just what later events or the clock send.
        ctrl->SetRewardNumCallBack([this](const std::string& t, bool a) { progress.push_back({t, a}); });
        progress.clear();
    }
    // Counts open completion screens, so a second win would show as 2. A test that plays several
    // cases must destroy these screens between them.
    int Wins() const { return CountScreens(UIPage::UIComplete); }

    GameScene* scene = nullptr;
    std::vector<Progress> progress;
};

// Each setter answers during its own call, so the results can be checked straight after it without
// running a frame.
TEST_F(LevelCtrlTest, ObjectiveTextsIconsAndFirstProgress) {
    struct Case {
        LevelTarget target;
        int n;
        const char* text;  // null: no text call
        bool typeCall;
    };
    // DEFEND appears twice to show that the number is put into the text. NONE gives neither a text
    // nor a type call, while ENDLESS still reports its type.
    const Case cases[] = {
        {LevelTarget::KILL_ENEMY, 20, "Kill 20 zombies.", true},
        {LevelTarget::HEADSHOT, 5, "Shoot the head 5 times.", true},
        {LevelTarget::KILL_BOSS, 1, "Hunt the BOSS.", true},
        {LevelTarget::SURVIVOR, 90, "Hold for 90 seconds.", true},
        {LevelTarget::DEFEND, 60, "Protect People 60 sec.", true},
        {LevelTarget::DEFEND, 100, "Protect People 100 sec.", true},
        {LevelTarget::NONE, 0, nullptr, false},
        {LevelTarget::ENDLESS, 0, nullptr, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.target));
        LevelCtrl* ctrl = MakeCtrl(c.target, c.n);
        std::vector<std::string> texts;
        ctrl->SetUICallBack([&](const std::string& t) { texts.push_back(t); });
        EXPECT_EQ(texts, c.text ? std::vector<std::string>{c.text} : std::vector<std::string>{});
        std::vector<LevelTarget> types;
        ctrl->SetUIType([&](LevelTarget t) { types.push_back(t); });
        EXPECT_EQ(types, c.typeCall ? std::vector<LevelTarget>{c.target} : std::vector<LevelTarget>{});
        // Registered directly instead of through Listen, which would clear the first entry that is
        // checked here.
        ctrl->SetRewardNumCallBack([this](const std::string& t, bool a) { progress.push_back({t, a}); });
        ASSERT_EQ(progress.size(), 1u);
        EXPECT_EQ(progress[0], (Progress{"0/" + std::to_string(c.n), false}));
        // The vector belongs to the fixture and outlives the loop turn; without this the next case
        // would find two entries instead of one.
        progress.clear();
        // The callbacks hold references to this turn's texts and types, so the controller must go
        // before they do.
        engine::DestroyImmediate(ctrl->gameObject());
    }
    EXPECT_EQ(LevelCtrl::ConvertToTimeType(0), "00:00:00");
    // 3661 = 1 * 3600 + 1 * 60 + 1, and 359999 below is 99 * 3600 + 59 * 60 + 59, the largest
    // value that fits two digits per field.
    EXPECT_EQ(LevelCtrl::ConvertToTimeType(3661), "01:01:01");
    EXPECT_EQ(LevelCtrl::ConvertToTimeType(359999), "99:59:59");
}

TEST_F(LevelCtrlTest, CountedObjectivesWinOnTheExactCount) {
    struct Case {
        LevelTarget target;
        // A pointer to member, so that one loop can fire whichever counter event the case names.
        void (DynamicData::*event)();
        bool counts;  // the event belongs to the objective
    };
    // The first three rows pair an objective with its own event; the last three fire an event that
    // belongs to another objective and must change nothing.
    const Case cases[] = {
        {LevelTarget::KILL_ENEMY, &DynamicData::DoKillEnemy, true},
        {LevelTarget::HEADSHOT, &DynamicData::DoHeadShot, true},
        {LevelTarget::KILL_BOSS, &DynamicData::DoKillBoss, true},
        {LevelTarget::KILL_ENEMY, &DynamicData::DoHeadShot, false},
        {LevelTarget::HEADSHOT, &DynamicData::DoKillBoss, false},
        {LevelTarget::SURVIVOR, &DynamicData::DoKillEnemy, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.target));
        DynamicData* data = DynamicData::Instance();
        // The counters live in a singleton that outlasts a case, and the expected "1/3" holds only
        // when they start from 0.
        data->ClearLevelData(true, true);
        // A winning case leaves its battle in GameWin, so every case gets a new one that is in
        // play.
        scene = testsupport::MakeBareBattle();
        LevelCtrl* ctrl = MakeCtrl(c.target, 3);
        Listen(ctrl);
        // Two events stop one short of the target of 3, which proves that the third one makes the
        // win.
        for (int i = 0; i < 2; ++i) (data->*c.event)();
        EXPECT_EQ(Wins(), 0);
        (data->*c.event)();
        if (c.counts) {
            // Counted events send true as the second value, unlike the first entry on
            // registration, which carries false.
            EXPECT_EQ(progress, (std::vector<Progress>{{"1/3", true}, {"2/3", true}, {"3/3", true}}));
            EXPECT_EQ(scene->PlayingState(), PlayingState::GameWin);
            EXPECT_EQ(Wins(), 1);
            (data->*c.event)();  // a fourth event: no second win
            EXPECT_EQ(Wins(), 1);
        } else {
            EXPECT_TRUE(progress.empty());
            EXPECT_EQ(scene->PlayingState(), PlayingState::GamePlaying);
            EXPECT_EQ(Wins(), 0);
        }
        // Wins() counts every open completion screen, so one left from this case would be counted
        // in the next.
        for (BaseUI* ui : engine::FindObjectsOfType<BaseUI>()) engine::DestroyImmediate(ui->gameObject());
        engine::DestroyImmediate(ctrl->gameObject());
    }
}

// The win check asks for equality, not for "at least". The handler is called directly to jump from
// 19 to 21; the progress text still follows the count past the target.
TEST_F(LevelCtrlTest, ACountThatSkipsTheNumberNeverWinsByCounting) {
    LevelCtrl* ctrl = MakeCtrl(LevelTarget::KILL_ENEMY, 20);
    Listen(ctrl);
    ctrl->KillNumChanged(19);
    ctrl->KillNumChanged(21);
    EXPECT_EQ(Wins(), 0);
    EXPECT_EQ(progress.back(), (Progress{"21/20", true}));
}

// The test sets the flag and the playing state by hand, as a death and a revive would, and follows
// curNum through the hold.
TEST_F(LevelCtrlTest, SurvivalCountdownHoldsDuringTheReviveOfferAndStopsAtTheWin) {
    LevelCtrl* ctrl = MakeCtrl(LevelTarget::SURVIVOR, 5);
    Listen(ctrl);
    RunSeconds(1.f);  // before StartMission nothing moves
    EXPECT_TRUE(progress.empty());
    ctrl->StartMission();
    EXPECT_FLOAT_EQ(ctrl->curNum, 5.f);
    RunSeconds(0.2f);
    // About 4.8 seconds are left and "4" is sent: the fraction is dropped, not rounded.
    EXPECT_EQ(progress.back(), (Progress{"4", false}));

    // The player dies: the revive offer is open and the clock stands still.
    const float left = ctrl->curNum;
    ctrl->canCountTime = false;
    scene->SetPlayingState(PlayingState::GameLose);
    const size_t sent = progress.size();
    // Ten seconds is longer than the time left, so a clock that still ran would reach zero here.
    RunSeconds(10.f);
    EXPECT_FLOAT_EQ(ctrl->curNum, left);
    EXPECT_EQ(progress.size(), sent);
    EXPECT_EQ(Wins(), 0);

    // Revived: it goes on from where it stopped.
    ctrl->canCountTime = true;
    scene->SetPlayingState(PlayingState::GamePlaying);
    // Runs until about one second is left; the 1.2 seconds after it then pass zero by about 0.2.
    RunSeconds(left - 1.f);
    EXPECT_EQ(Wins(), 0);
    EXPECT_GT(ctrl->curNum, 0.f);
    RunSeconds(1.2f);
    EXPECT_EQ(Wins(), 1);
    // An exact comparison: the clock ends at 0 and does not keep the overshoot as a negative
    // value.
    EXPECT_EQ(ctrl->curNum, 0.f);
    EXPECT_EQ(progress.back(), (Progress{"0", false}));
    const size_t atWin = progress.size();
    RunSeconds(1.f);
    EXPECT_EQ(progress.size(), atWin);
    EXPECT_EQ(Wins(), 1);
}

TEST_F(LevelCtrlTest, ClockOnlyHeldByTheFlagStillDoesNotWinDuringTheReviveOffer) {
    // The player's death switched the battle to GameLose but the flag stayed on: the countdown
    // must neither win now nor run out unwon.
    LevelCtrl* ctrl = MakeCtrl(LevelTarget::DEFEND, 2);
    Listen(ctrl);
    ctrl->StartMission();
    scene->SetPlayingState(PlayingState::GameLose);
    // Longer than the whole 2 second countdown. curNum stays at 2, so GameLose alone holds the
    // clock even with the flag on.
    RunSeconds(3.f);
    EXPECT_EQ(Wins(), 0);
    EXPECT_FLOAT_EQ(ctrl->curNum, 2.f);
    scene->SetPlayingState(PlayingState::GamePlaying);
    RunSeconds(2.1f);
    EXPECT_EQ(Wins(), 1);
    EXPECT_EQ(scene->PlayingState(), PlayingState::GameWin);
}

TEST_F(LevelCtrlTest, DefendCountdownWinsAfterItsSeconds) {
    LevelCtrl* ctrl = MakeCtrl(LevelTarget::DEFEND, 60);
    std::string text;
    ctrl->SetUICallBack([&](const std::string& t) { text = t; });
    EXPECT_EQ(text, "Protect People 60 sec.");
    ctrl->StartMission();
    // Leaves half a second of the 60; the next 0.6 seconds end 0.1 past it.
    RunSeconds(59.5f, 0.1f);
    EXPECT_EQ(Wins(), 0);
    RunSeconds(0.6f, 0.1f);
    EXPECT_EQ(Wins(), 1);
}

TEST_F(LevelCtrlTest, ListedSpawnersWinWhenTheLastReportsWhateverTheTarget) {
    auto* a = testsupport::AddConfigured<BaseEnemySpawn>("WaveA", nullptr);
    auto* b = testsupport::AddConfigured<BaseEnemySpawn>("WaveB", nullptr);
    auto* stranger = testsupport::AddConfigured<BaseEnemySpawn>("Other", nullptr);
    // The 100 second countdown is far longer than the test runs, so a win here can come only from
    // the spawners.
    LevelCtrl* ctrl = MakeCtrl(LevelTarget::SURVIVOR, 100, {a, b});
    ctrl->StartMission();
    Listen(ctrl);
    // The controller has hooked itself into the spawners on its list and no others, which is why
    // the stranger's report below is passed to OnAllEnemyDie by hand.
    ASSERT_TRUE(a->allEnemyDie);
    ASSERT_FALSE(stranger->allEnemyDie);

    a->allEnemyDie(a->gameObject());
    EXPECT_TRUE(LogContains("ALL ENEMY DIE"));
    // The logged number is what remains on the list after the reporting spawner has been taken
    // off.
    EXPECT_TRUE(LogContains("Enemy Spawn : 1"));
    ctrl->OnAllEnemyDie(stranger->gameObject());  // not listed: only the two log lines
    a->allEnemyDie(a->gameObject());              // reported twice: it is no longer listed
    EXPECT_EQ(ctrl->enemySpawn.size(), 1u);
    EXPECT_EQ(Wins(), 0);

    b->allEnemyDie(b->gameObject());
    EXPECT_EQ(Wins(), 1);
    EXPECT_EQ(scene->PlayingState(), PlayingState::GameWin);
    // The countdown of a level won otherwise stops.
    const float left = ctrl->curNum;
    progress.clear();
    RunSeconds(1.f);
    EXPECT_FLOAT_EQ(ctrl->curNum, left);
    EXPECT_TRUE(progress.empty());
    // A late report of an empty list wins nothing more.
    ctrl->OnAllEnemyDie(b->gameObject());
    EXPECT_EQ(Wins(), 1);
}

// The second kill reaches the exact count outside play, so the win is kept as pending. It is taken
// in a frame step once the battle is back in play, with no further kill needed.
TEST_F(LevelCtrlTest, ObjectiveMetDuringTheReviveOfferWinsOnlyOnceBackInPlay) {
    LevelCtrl* ctrl = MakeCtrl(LevelTarget::KILL_ENEMY, 2);
    DynamicData* data = DynamicData::Instance();
    data->DoKillEnemy();
    scene->SetPlayingState(PlayingState::GameLose);  // the player died; a blast kills the second
    data->DoKillEnemy();
    RunFrames(3);
    EXPECT_EQ(Wins(), 0);
    EXPECT_EQ(scene->PlayingState(), PlayingState::GameLose);
    EXPECT_TRUE(ctrl->winPending());

    scene->SetPlayingState(PlayingState::GamePlaying);  // revived
    RunFrames(1);
    EXPECT_EQ(Wins(), 1);
    EXPECT_EQ(scene->PlayingState(), PlayingState::GameWin);
    RunFrames(3);
    EXPECT_EQ(Wins(), 1);
}

TEST_F(LevelCtrlTest, ExitWinsOnlyForThePlayerAndOnlyOnce) {
    // Set to 50 so that the 50 kills at the end meet the objective exactly, after the exit has
    // already won.
    LevelCtrl* ctrl = MakeCtrl(LevelTarget::KILL_ENEMY, 50);
    engine::GameObject* exit = engine::GameObject::Create("LevelExit");
    auto* box = exit->AddComponent<engine::BoxCollider>();
    box->SetIsTrigger(true);
    // Reaches 1 unit to each side of its centre, so walkers placed at x = 5 and x = -5 start well
    // outside.
    box->SetSize({2, 2, 2});
    exit->AddComponent<HitScript>();

    // Both walkers are built alike apart from name and position. They are kinematic because the
    // test moves them by setting their position.
    auto walker = [](const std::string& name, engine::vec3 at) {
        engine::GameObject* o = engine::GameObject::Create(name);
        o->transform()->SetPosition(at);
        o->AddComponent<engine::SphereCollider>();
        auto* body = o->AddComponent<engine::Rigidbody>();
        body->SetIsKinematic(true);
        return o;
    };
    engine::GameObject* zombie = walker("E_1", {5, 0, 0});
    engine::GameObject* player = walker("Player", {-5, 0, 0});
    RunFrames(3);
    zombie->transform()->SetPosition({0, 0, 0});
    RunFrames(3);
    EXPECT_EQ(Wins(), 0);

    player->transform()->SetPosition({0.3f, 0, 0});
    RunFrames(3);
    EXPECT_EQ(Wins(), 1);
    EXPECT_TRUE(ctrl->won());
    // Out and in again, and the objective met afterwards: still one win.
    player->transform()->SetPosition({-5, 0, 0});
    RunFrames(3);
    player->transform()->SetPosition({0, 0, 0});
    RunFrames(3);
    for (int i = 0; i < 50; ++i) DynamicData::Instance()->DoKillEnemy();
    EXPECT_EQ(Wins(), 1);
}

// A counted objective fills all three listeners, whichever counter it needs, and destroying the
// controller empties them again.
TEST_F(LevelCtrlTest, LeavingTheLevelDropsTheCounterListeners) {
    LevelCtrl* ctrl = MakeCtrl(LevelTarget::HEADSHOT, 3);
    DynamicData* data = DynamicData::Instance();
    EXPECT_TRUE(data->killNumListener && data->headShotNumListener && data->bossKillListener);
    engine::DestroyImmediate(ctrl->gameObject());
    EXPECT_FALSE(data->killNumListener || data->headShotNumListener || data->bossKillListener);
    data->DoHeadShot();  // nothing left to call
    EXPECT_EQ(Wins(), 0);

    // Objectives without counters leave the listeners alone.
    data->killNumListener = [](int) {};
    MakeCtrl(LevelTarget::ENDLESS, 0);
    MakeCtrl(LevelTarget::NONE, 0);
    EXPECT_TRUE(data->killNumListener);
    EXPECT_FALSE(data->headShotNumListener);
}

}  // namespace
