// The level and mode select, driven as a player drives it: the requirement check and the
// weak-gun warning, the level ids each mode starts, the reward mode's cool-down, the mode
// buttons that come in by progress, the endless entry's badge, the one-shot unlock notice, the
// level cursor, levels without a scene yet, and the ways to the other menu screens.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "core/DailyTaskMgr.h"
#include "core/ResourceConfigScript.h"
#include "core/TimeMgr.h"
#include "engine/core/Prefs.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"
#include "screens/LevelBtn.h"
#include "screens/ModeSelect.h"
#include "screens/ModeUnlockLogic.h"
#include "screens/UIForceTip.h"
#include "screens/UIUnlockModel.h"
#include "tests/screens/LevelSelectFixture.h"

namespace {

using namespace Rotmarch;
using levelselect::LevelSelectTest;

// The number is the GameMode value, so ModeButton(3) gives "Modes/Mode3/BtnImage", the endless
// mode's button. The ring, the name and the badges are siblings of BtnImage under the same card,
// so tests that need those build the "Modes/Mode3" part themselves.
std::string ModeButton(int mode) {
    return "Modes/Mode" + std::to_string(mode) + "/BtnImage";
}

// --- starting a story level ---

TEST_F(LevelSelectTest, NoBattleGunReachingTheRequirementWarnsOneThatDoesStartsTheLevel) {
    // Slot 0 stays at 80 against a requirement of 90 in both cases, so slot 1 alone decides. One
    // gun that reaches the requirement is enough: 95 in slot 1 starts the level although slot 0
    // still shows its warning.
    struct Case {
        const char* what;
        int slot1Power;  // 0: slot 1 empty
        bool warns;
    } cases[] = {
        {"slot 0 at 80, slot 1 empty, 90 needed", 0, true},
        {"slot 0 at 80, slot 1 at 95, 90 needed", 95, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        StartMenu();
        // The requirement and both slots are set before Reenter, because the texts are read from
        // the screen it returns without any further refresh.
        State().GetLevelData(1)->needFight = 90;
        SetSlot(0, &GunWithPower("M1911", 80));
        // A power of 0 becomes a null gun, which empties the slot; the same 0 later tells the
        // checks that the whole Gun1 part must be hidden.
        SetSlot(1, c.slot1Power ? &GunWithPower("M9", c.slot1Power) : nullptr);
        UILevel* level = Reenter();
        ASSERT_NE(level, nullptr);
        EXPECT_EQ(TextAt("Main/LevelNum"), "1/30");
        EXPECT_EQ(TextAt("Main/Requirement/LevelNeedFight"), "90");
        EXPECT_EQ(TextAt("Main/Requirement/Gun0Fight"), "80");
        EXPECT_TRUE(Shown("Main/Requirement/Gun0Warning")) << "80 is below 90";
        EXPECT_EQ(level->gunFight[0]->color, (engine::Color{1.f, 0.25f, 0.2f, 1.f}));
        EXPECT_EQ(Shown("Main/Requirement/Gun1"), c.slot1Power != 0);
        EXPECT_EQ(Shown("Main/Requirement/Gun1Fight"), c.slot1Power != 0);
        // Hidden in both cases for different reasons: an empty slot has nothing to warn about, and
        // 95 is not below 90.
        EXPECT_FALSE(Shown("Main/Requirement/Gun1Warning"));
        if (c.slot1Power) {
            EXPECT_EQ(TextAt("Main/Requirement/Gun1Fight"), "95");
            EXPECT_EQ(level->gunFight[1]->color, engine::Color::White());
        }

        Click("StartButton");
        if (c.warns) {
            EXPECT_NE(dynamic_cast<UIForceTip*>(Mgr()->GetUI(UIPage::UIForceTip)), nullptr);
            // Waits as long as the other branch allows for reaching the loading scene, so a start
            // that slipped past the warning would show up as a changed scene.
            RunSeconds(3.f);
            EXPECT_EQ(Active(), "Main");
            EXPECT_TRUE(InputOn());
        } else {
            EXPECT_EQ(Mgr()->GetUI(UIPage::UIForceTip), nullptr);
            EXPECT_FALSE(InputOn()) << "no clicks while the picture goes dark";
            // A start passes through the loading scene before the level itself. The run data is
            // read in between, while targetScene still names where the loading scene is heading.
            ASSERT_TRUE(RunUntil([] { return Active() == "loading"; }, 3.f));
            EXPECT_EQ(Run().targetScene, "Rotmarch_1_1");
            EXPECT_EQ(Run().SelectLevel, 1);
            EXPECT_EQ(Run().gameMode(), GameMode::NORMAL);
            EXPECT_NEAR(Run().levelStartTime, engine::Time::time(), 0.1f);
            ASSERT_TRUE(RunUntil([] { return Active() == "Rotmarch_1_1"; }, 3.f));
        }
        EXPECT_EQ(Errors(), "");
        // Each case runs in its own process life. Saved data outlives the restart, so a case has
        // to set the values it depends on.
        RestartProcess();
    }
}

// The warning offers three ways on, each tried from a fresh menu: go to the weapon screen, start
// the level regardless, or return to the level select with nothing changed.
TEST_F(LevelSelectTest, WeakGunWarningUpgradesStartsAnywayOrCloses) {
    struct Case {
        const char* what;
        const char* button;
    } cases[] = {
        {"upgrade", "Panel/YesButton"}, {"start anyway", "Panel/NoButton"}, {"close", "Panel/CloseButton"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        StartMenu();
        // Set far above the guns' power so that the start is certain to run into the warning.
        State().GetLevelData(1)->needFight = 100000;
        // This index comes back below as the first parameter of the weapon screen, {1, UILevel};
        // the second one is the page that screen returns to.
        Run().playerEquiGunIndex = 1;
        ASSERT_NE(Reenter(), nullptr);
        Click("StartButton");
        BaseUI* tip = Mgr()->GetUI(UIPage::UIForceTip);
        ASSERT_NE(tip, nullptr);
        // The back key does nothing here, and does not reach the level select below.
        RunSeconds(0.6f);
        engine::Input::TapKey(engine::Key::Escape);
        RunFrames(2);
        EXPECT_EQ(Mgr()->GetUI(UIPage::UIForceTip), tip);
        // On the level select the back key starts a fade to the weapon screen, so a running fade
        // here would mean that the key had reached the screen below the warning.
        EXPECT_FALSE(Fading());

        Click(tip, c.button);
        const std::string button = c.button;
        if (button == "Panel/YesButton") {
            // The weapon screen returns to the level select by opening a new one: none may stay.
            EXPECT_EQ(WeaponScreenOpenedWith(), (std::vector<int>{1, static_cast<int>(UIPage::UILevel)}));
            EXPECT_EQ(Mgr()->GetUI(UIPage::UIForceTip), nullptr);
            EXPECT_TRUE(engine::FindObjectsOfType<UILevel>().empty());
            // Plays the weapon screen's way back by hand: hide it, then open the level select
            // anew. Had the first level select survived, two would now exist.
            Mgr()->HideUI(UIPage::UISelectGun);
            Mgr()->ShowUI(UIPage::UILevel, {});
            EXPECT_EQ(engine::FindObjectsOfType<UILevel>().size(), 1u);
            EXPECT_FALSE(Fading());
        } else if (button == "Panel/NoButton") {
            // Starting anyway takes the same road as a normal start: input goes off at once, then
            // comes the loading scene with level 1 as its target.
            EXPECT_FALSE(InputOn());
            ASSERT_TRUE(RunUntil([] { return Active() == "loading"; }, 3.f));
            EXPECT_EQ(Run().targetScene, "Rotmarch_1_1");
        } else {
            EXPECT_EQ(Mgr()->GetUI(UIPage::UIForceTip), nullptr);
            EXPECT_NE(Level(), nullptr);
            RunSeconds(2.5f);
            EXPECT_EQ(Active(), "Main");
            EXPECT_TRUE(InputOn());
        }
        EXPECT_EQ(Errors(), "");
        RestartProcess();
    }
}

// --- the other modes' levels ---

// Until the modes' scenes exist, each start names the level it picked and stays; the test keeps
// them out of the build list so that it reads the picks the same way once they exist.
TEST_F(LevelSelectTest, EachModeStartsARandomLevelOfItsOwnRangeWithEqualChance) {
    // Both ends belong to the range, so the reward mode has 7 levels, the defence mode 4 and the
    // endless mode 2.
    struct Case {
        GameMode mode;
        int first, last;
    } cases[] = {
        {GameMode::REWARD, 1001, 1007}, {GameMode::DEFEND, 3000, 3003}, {GameMode::ENDLESS, 2000, 2001}};
    StartMenu();
    OpenStoryLevels(8);
    std::vector<std::string> scenes;
    // The prefix "Rotmarch_1_" is 11 characters long, so substr(11) is the level id:
    // "Rotmarch_1_1001" gives 1001 and is dropped. A scene without the prefix is kept by the first
    // test, which also keeps stoi away from a name that has no number there.
    for (const std::string& s : engine::SceneManager::buildList())
        if (s.rfind("Rotmarch_1_", 0) != 0 || std::stoi(s.substr(11)) <= GameState::kStoryLevels)
            scenes.push_back(s);
    engine::SceneManager::SetBuildList(scenes);
    ASSERT_NE(Reenter(), nullptr);
    // A fixed seed makes the picks repeat from run to run, so the bounds on the counts below
    // cannot fail by chance.
    engine::Random::Seed(16);
    // 140 divides evenly by 7, 4 and 2, which gives an expected 20, 35 and 70 picks for each level
    // of the three modes.
    constexpr int kStarts = 140;
    for (const Case& c : cases) {
        SCOPED_TRACE(ModeSelect::UnlockKey(c.mode));
        Click(ModeButton(static_cast<int>(c.mode)));
        ASSERT_EQ(Run().gameMode(), c.mode);
        // Cleared for each mode, since the picks are counted from the log and the previous mode's
        // lines would otherwise be counted again.
        engine::Debug::ClearCapture();
        // The button can be pressed this often in a row only because a start without a scene
        // leaves the menu and its input as they were.
        for (int i = 0; i < kStarts; ++i) Click("StartButton");
        std::map<int, int> picks;
        for (const std::string& line : LogLines(engine::LogLevel::Warning, "has no scene yet")) {
            const size_t at = line.find("\"Rotmarch_1_");
            ASSERT_NE(at, std::string::npos) << line;
            // Skips 12 characters, the opening quote and the 11 of the prefix. stoi then reads the
            // digits and stops at the first character that is not one.
            ++picks[std::stoi(line.substr(at + 12))];
        }
        const int kinds = c.last - c.first + 1;
        // The map holds each id once, in rising order. As many different ids as the range has,
        // with the lowest and the highest at its two ends, means that no level was left out and
        // none came from outside.
        ASSERT_EQ(static_cast<int>(picks.size()), kinds);
        EXPECT_EQ(picks.begin()->first, c.first);
        EXPECT_EQ(picks.rbegin()->first, c.last);
        for (const auto& [id, n] : picks) {
            // Accepts between half and twice the even share, both exclusive. For the reward mode
            // the share is 20, so a count from 11 to 39 passes; for the defence mode it is 35,
            // with 18 to 69 passing.
            EXPECT_GT(n, kStarts / kinds / 2) << id;
            EXPECT_LT(n, kStarts / kinds * 2) << id;
        }
        EXPECT_EQ(Errors(), "");
    }
    // Nothing was spent on levels that never started: no cool-down, no daily count, no fade.
    EXPECT_FALSE(engine::Prefs::HasKey("rewardtimespan"));
    EXPECT_EQ(DailyTaskMgr::Instance()->GetDailyTaskNum(DailyTask::NORMAL_LEVEL), 0);
    EXPECT_EQ(Active(), "Main");
    EXPECT_TRUE(InputOn());
    EXPECT_FALSE(Fading());
}

// Once a mode's scenes exist its start leaves for one of them, and only then pays for it: the
// reward mode's cool-down starts, an endless start counts as a daily level.
TEST_F(LevelSelectTest, AModeStartThatLeavesStartsTheCoolDownOrCountsTheDailyLevel) {
    struct Case {
        GameMode mode;
        int first, last;
    } cases[] = {
        {GameMode::DEFEND, 3000, 3003}, {GameMode::ENDLESS, 2000, 2001}, {GameMode::REWARD, 1001, 1007}};
    // The cases follow each other on one data root: the reward mode, whose cool-down stays, last.
    for (const Case& c : cases) {
        SCOPED_TRACE(ModeSelect::UnlockKey(c.mode));
        StartMenu();
        OpenStoryLevels(8);
        // The daily count is saved and carries over from one case to the next, so the check below
        // compares the growth and not the total.
        const int dailyBefore = DailyTaskMgr::Instance()->GetDailyTaskNum(DailyTask::NORMAL_LEVEL);
        std::vector<std::string> scenes = engine::SceneManager::buildList();
        // Puts the names of the whole range into the build list, so that whichever level is drawn
        // has a scene to leave for.
        for (int id = c.first; id <= c.last; ++id) scenes.push_back(UILevel::LevelSceneName(id));
        engine::SceneManager::SetBuildList(scenes);
        ASSERT_NE(Reenter(), nullptr);
        Click(ModeButton(static_cast<int>(c.mode)));
        Click("StartButton");
        EXPECT_FALSE(InputOn());
        ASSERT_TRUE(RunUntil([] { return Active() == "loading"; }, 3.f));
        // The draw is not seeded here, so the level is checked against its range and the target
        // scene against the level that was actually drawn.
        EXPECT_GE(Run().SelectLevel, c.first);
        EXPECT_LE(Run().SelectLevel, c.last);
        EXPECT_EQ(Run().targetScene, UILevel::LevelSceneName(Run().SelectLevel));
        EXPECT_EQ(Run().gameMode(), c.mode);
        const bool reward = c.mode == GameMode::REWARD;
        EXPECT_EQ(engine::Prefs::HasKey("rewardtimespan"), reward);
        // The 5 seconds of tolerance cover the time that passes between the press and the loading
        // scene, during which the cool-down already runs. For the other modes the value has to be
        // near 0, which holds because no reward start came before them.
        EXPECT_NEAR(TimeMgr::Instance()->RewardModeColdDown(), reward ? TimeMgr::RewardModeInterval : 0.f,
                    5.f);
        EXPECT_EQ(DailyTaskMgr::Instance()->GetDailyTaskNum(DailyTask::NORMAL_LEVEL) - dailyBefore,
                  c.mode == GameMode::ENDLESS ? 1 : 0);
        EXPECT_EQ(Errors(), "");
        RestartProcess();
    }
}

TEST_F(LevelSelectTest, AStoryLevelWithoutASceneYetIsShownButItsStartStaysOnTheMenu) {
    StartMenu();
    OpenStoryLevels(4);
    std::vector<std::string> scenes = engine::SceneManager::buildList();
    // Level 4 is the highest open level and so the one selected on opening. Taking just its scene
    // away leaves level 3 as the working comparison further down.
    std::erase(scenes, "Rotmarch_1_4");
    engine::SceneManager::SetBuildList(scenes);
    ASSERT_NE(Reenter(), nullptr);
    EXPECT_EQ(TextAt("Main/LevelNum"), "4/30");
    // Drops what was logged while the menu opened, so that the single warning counted below
    // belongs to this press.
    engine::Debug::ClearCapture();
    Click("StartButton");
    const auto lines = LogLines(engine::LogLevel::Warning, "Rotmarch_1_4");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("not in the build list"), std::string::npos) << lines[0];
    // Long enough for a real start to have left the menu, so still being on Main means that none
    // was under way.
    RunSeconds(3.f);
    EXPECT_EQ(Active(), "Main");
    EXPECT_FALSE(Fading());
    EXPECT_TRUE(FadeAnimationScript::GetInstance()->FadeOutComplete()) << "the picture never went dark";
    EXPECT_TRUE(InputOn());
    EXPECT_NE(Level(), nullptr);
    // Level 3 has its scene and starts.
    State().GetLevelData(3)->needFight = 1;
    // With a requirement of 1 the weak-gun warning has no reason to step in, and the press on
    // level 3 leads straight to the loading scene.
    Click("Main/LevelNum/Prev");
    EXPECT_EQ(TextAt("Main/LevelNum"), "3/30");
    Click("StartButton");
    ASSERT_TRUE(RunUntil([] { return Active() == "loading"; }, 3.f));
    EXPECT_EQ(Run().targetScene, "Rotmarch_1_3");
    EXPECT_EQ(Errors(), "");
}

// --- the reward mode's cool-down ---

TEST_F(LevelSelectTest, RewardCoolDownShowsMinutesAndSecondsAndHoldsTheModeUntilItIsOver) {
    // 125.7 seconds are 2 minutes and 5.7 seconds; the fraction is cut off, not rounded, which
    // gives "02:05". At 0 the text is hidden instead of showing "00:00".
    struct Case {
        float coolDown;
        const char* shown;  // empty: hidden
    } cases[] = {{125.7f, "02:05"}, {0.f, ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.coolDown);
        StartMenu();
        OpenStoryLevels(4);
        TimeMgr::Instance()->SetRewardModeColdDown(c.coolDown);
        ASSERT_NE(Reenter(false), nullptr);
        const bool cooling = c.shown[0] != '\0';
        EXPECT_EQ(Shown("Modes/Mode1/RewardTime"), cooling);
        if (cooling) {
            // Read right after opening, before any second is run: with one more second gone 124.7
            // would be left, which reads "02:04".
            EXPECT_EQ(TextAt("Modes/Mode1/RewardTime"), c.shown);
        }
        EXPECT_EQ(Level()->GetIsRewardModeReady(), !cooling);
        RunSeconds(1.f);
        // The mode can be selected while it cools down; it is the start that is held back, with
        // the tip shown in place of a level.
        Click(ModeButton(1));
        EXPECT_EQ(TextAt("Main/LevelName"), "赏金任务");
        engine::Debug::ClearCapture();
        Click("StartButton");
        if (cooling) {
            EXPECT_TRUE(Shown("Tip"));
            EXPECT_TRUE(LogLines(engine::LogLevel::Warning, "has no scene yet").empty()) << "nothing started";
            // The count-down moves on with the tick, which came at most a second ago.
            RunSeconds(2.f);
            const float left = TimeMgr::Instance()->RewardModeColdDown();
            const std::string now = TextAt("Modes/Mode1/RewardTime");
            EXPECT_TRUE(now == UILevel::FormatColdDown(left) || now == UILevel::FormatColdDown(left + 1.f))
                << now;
            // One second ran before the mode was clicked and two after the start, so at most 122.7
            // of the 125.7 seconds can be left.
            EXPECT_LT(left, 123.f);
        } else {
            EXPECT_FALSE(Shown("Tip"));
            // The same check as in the cooling case, with another meaning: here a level did start,
            // and the missing warning shows that its scene is in the build list.
            EXPECT_TRUE(LogLines(engine::LogLevel::Warning, "has no scene yet").empty());
            const DynamicData* run = DynamicData::Instance();
            ASSERT_NE(run, nullptr);
            // The target is set once the screen has faded to black.
            ASSERT_TRUE(RunUntil([run] { return !run->targetScene.empty(); }, 3.f));
            EXPECT_EQ(run->targetScene, UILevel::LevelSceneName(run->SelectLevel)) << "a level was picked";
            // Story ids stay far below 1000 and the reward mode's begin at 1001, so this tells a
            // reward level from a story level.
            EXPECT_GT(run->SelectLevel, 1000);
        }
        if (cooling) {
            EXPECT_EQ(Active(), "Main");
        }
        EXPECT_EQ(Errors(), "");
        RestartProcess();
    }
}

// --- the mode buttons ---

TEST_F(LevelSelectTest, ModeButtonsComeInUpToTheHighestOpenStoryLevel) {
    struct Case {
        int maxOpen;
        // The position in the list is the GameMode value. Story is in from the start; the rows
        // show the reward mode in at level 4, the defence mode at 6 and the endless mode at 8.
        std::vector<bool> in;  // by mode
    } cases[] = {
        {1, {true, false, false, false}},
        {4, {true, true, false, false}},
        {6, {true, true, true, false}},
        {8, {true, true, true, true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.maxOpen);
        StartMenu();
        OpenStoryLevels(c.maxOpen);
        UILevel* level = Reenter(false);
        ASSERT_NE(level, nullptr);
        // The cards move into place after the screen has opened; their corners are read only once
        // that movement has had a second to finish.
        RunSeconds(1.f);
        for (int mode = 0; mode < 4; ++mode) {
            auto* rect = Find(level, "Modes/Mode" + std::to_string(mode))
                             ->gameObject()
                             ->GetComponent<engine::RectTransform>();
            engine::vec2 corners[4];
            rect->GetCornersIn(level->transform(), corners);
            // The screen's own space has its origin in the middle of the canvas.
            const bool onCanvas = corners[0].x > -640.f;
            EXPECT_EQ(onCanvas, c.in[mode]) << "mode " << mode << " at x " << corners[0].x;
        }
        // The story mode is selected on opening: enlarged, ringed and named.
        EXPECT_EQ(Run().gameMode(), GameMode::NORMAL);
        EXPECT_TRUE(Shown("Modes/Mode0/Quan"));
        EXPECT_TRUE(Shown("Modes/Mode0/ModeName"));
        EXPECT_EQ(TextAt("Modes/Mode0/ModeName"), "剧情模式");
        EXPECT_NEAR(Find(level, ModeButton(0))->localScale().x, 1.2f, 1e-3f);
        // With only level 1 open the reward mode's card is still off the canvas and cannot be
        // clicked, so the change of mode is tried from level 4 on.
        if (c.maxOpen >= 4) {
            Click(ModeButton(1));
            // Both buttons change size over time, one growing to 1.2 and the other shrinking to 1,
            // so the scales are compared after the change has run out.
            RunSeconds(0.5f);
            EXPECT_EQ(Run().gameMode(), GameMode::REWARD);
            EXPECT_FALSE(Shown("Modes/Mode0/Quan"));
            EXPECT_NEAR(Find(level, ModeButton(0))->localScale().x, 1.f, 1e-3f);
            EXPECT_NEAR(Find(level, ModeButton(1))->localScale().x, 1.2f, 1e-3f);
            EXPECT_TRUE(Shown("Modes/Mode1/ModeName"));
        }
        EXPECT_EQ(Errors(), "");
        RestartProcess();
    }
}

// Each view shows what belongs to its mode.
TEST_F(LevelSelectTest, EachModeShowsItsOwnPartsOfTheScreen) {
    StartMenu();
    OpenStoryLevels(8);
    // The stored reward is negative on purpose: the screen is expected to show its amount as
    // "+333", without the stored sign.
    State().GetLevelData(8)->reward = -333;
    // One badge picture is enough to have the rank icon shown in the endless view; with an empty
    // list it would stay hidden whatever the mode.
    ResourceConfigScript::Instance()->arenaRankIcon = {
        engine::Sprite::FromColor({0.8f, 0.5f, 0.2f, 1}, {150, 116})};
    ASSERT_NE(Reenter(), nullptr);
    const std::vector<std::string> parts = {"Main/LevelNum", "Main/Requirement", "Main/Recommend",
                                            "Main/Reward",   "Main/LevelName",   "Main/LevelDesc",
                                            "Main/RankIcon", "Main/ArenaButton"};
    // The story mode comes last, so its view is checked after a change from another mode, and the
    // checks behind the loop find the story view on the screen.
    struct Case {
        GameMode mode;
        std::vector<bool> shown;  // in the order of parts
        const char* name;
    } cases[] = {
        {GameMode::REWARD, {false, false, false, true, true, true, false, false}, "赏金任务"},
        {GameMode::DEFEND, {false, false, false, true, true, true, false, false}, "防御战"},
        {GameMode::ENDLESS, {false, false, false, false, true, false, true, true}, "不死竞技场"},
        {GameMode::NORMAL, {true, true, true, true, false, false, false, false}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(ModeSelect::UnlockKey(c.mode));
        Click(ModeButton(static_cast<int>(c.mode)));
        for (size_t i = 0; i < parts.size(); ++i) EXPECT_EQ(Shown(parts[i]), c.shown[i]) << parts[i];
        if (c.mode != GameMode::NORMAL) {
            EXPECT_EQ(TextAt("Main/LevelName"), c.name);
        }
        // One name per mode: a picture of the mode that carries a word carries the name the screen
        // shows.
        const std::string button = "Modes/Mode" + std::to_string(static_cast<int>(c.mode));
        engine::Transform* card = Find(Level(), button);
        auto* select = card ? card->gameObject()->GetComponent<ModeSelect>() : nullptr;
        ASSERT_NE(select, nullptr);
        ASSERT_TRUE(select->select && select->unSelect);
        // A picture without a label carries no word and passes. One with a label must match the
        // display name exactly, so renaming a mode means changing its pictures too.
        auto namesTheMode = [&](const engine::Sprite& picture) {
            return picture.label.empty() || picture.label == select->modeDisplayName;
        };
        EXPECT_TRUE(namesTheMode(*select->select)) << select->select->label;
        EXPECT_TRUE(namesTheMode(*select->unSelect)) << select->unSelect->label;
        EXPECT_EQ(TextAt(button + "/ModeName"), select->modeDisplayName);
        // Grown to its selected size, the button, its ring and the name stay inside the card.
        RunSeconds(0.4f);
        // Corners are measured in the level select's space for the card and its parts alike, so
        // they can be compared directly. Corner 0 is the one with the smallest x and y, corner 2
        // the one with the largest.
        engine::vec2 outer[4];
        card->gameObject()->GetComponent<engine::RectTransform>()->GetCornersIn(Level()->transform(), outer);
        for (const char* part : {"/BtnImage", "/Quan", "/ModeName"}) {
            engine::vec2 inner[4];
            Find(Level(), button + part)
                ->gameObject()
                ->GetComponent<engine::RectTransform>()
                ->GetCornersIn(Level()->transform(), inner);
            EXPECT_TRUE(inner[0].x >= outer[0].x && inner[0].y >= outer[0].y && inner[2].x <= outer[2].x &&
                        inner[2].y <= outer[2].y)
                << part;
        }
        if (c.mode != GameMode::NORMAL) {
            const auto& icons = ResourceConfigScript::Instance()->modelIcon;
            // The story mode is never unlocked and has no picture in this list, so the index is
            // one below the mode: the reward mode's 1 reads entry 0, the endless mode's 3 reads
            // entry 2.
            const size_t icon = static_cast<size_t>(c.mode) - 1;
            ASSERT_LT(icon, icons.size());
            ASSERT_TRUE(icons[icon]);
            EXPECT_TRUE(namesTheMode(*icons[icon])) << "the unlock notice's picture: " << icons[icon]->label;
        }
        if (c.mode == GameMode::REWARD || c.mode == GameMode::DEFEND) {
            EXPECT_EQ(TextAt("Main/Reward/RewardNum"), "+333") << "the highest open story level's reward";
            EXPECT_EQ(TextAt("Main/LevelDesc"), State().GetLevelData(8)->desc);
        }
    }
    // Still on the story view of level 8, which shows the same reward as the two modes that borrow
    // it.
    EXPECT_EQ(TextAt("Main/Reward/RewardNum"), "+333");
    EXPECT_EQ(TextAt("Main/Recommend/RecommendName"), State().GetLevelData(8)->recommend);
    EXPECT_EQ(Errors(), "");
}

// --- the endless entry ---

TEST_F(LevelSelectTest, EndlessEntryShowsOneBadgePerTwentyWavesItsWaveAndTheWaitingReward) {
    // A badge covers twenty waves and the last wave still belongs to it: 20 gives badge 0, 21
    // gives badge 1, 40 still 1 and 41 gives 2. Wave 1000 would be far past the five pictures and
    // stays on the last, index 4. The final case has no pictures at all, and the icon is hidden.
    struct Case {
        int wave, gotWave;
        int badge;  // -1: none
        int badges = 5;
    } cases[] = {
        {0, 0, 0},   {1, 1, 0},   {20, 20, 0},  {21, 20, 1},
        {40, 40, 1}, {41, 41, 2}, {1000, 3, 4}, {30, 30, -1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.wave);
        StartMenu();
        OpenStoryLevels(8);
        State().endlessModeCompleteWave = c.wave;
        State().endlessModeGotWave = c.gotWave;
        auto& badges = ResourceConfigScript::Instance()->arenaRankIcon;
        badges.clear();
        // Each badge gets a width of its own, 140, 141 and so on, so that the size check below can
        // tell a wrong badge's size from the right one.
        for (int i = 0; i < c.badges; ++i)
            badges.push_back(engine::Sprite::FromColor({0.2f * i, 0.5f, 0.5f, 1}, {140.f + i, 100.f}));
        UILevel* level = Reenter();
        ASSERT_NE(level, nullptr);
        EXPECT_EQ(TextAt("Main/ArenaButton/ArenaLevel"), "关卡 " + std::to_string(c.wave));
        // A reward waits whenever the completed wave and the last collected one differ, as with 21
        // against 20.
        const bool waiting = c.wave != c.gotWave;
        EXPECT_EQ(Find(level, "Modes/Mode3/RedPoint")->gameObject()->activeSelf(), waiting);
        // The dot's own flag is read here, because the arena button around it is hidden until the
        // endless mode is selected.
        EXPECT_EQ(Find(level, "Main/ArenaButton/RedPoint")->gameObject()->activeSelf(), waiting);
        Click(ModeButton(3));
        ASSERT_EQ(Run().gameMode(), GameMode::ENDLESS);
        EXPECT_EQ(Shown("Main/RankIcon"), c.badge >= 0);
        if (c.badge >= 0) {
            EXPECT_EQ(level->rankIcon->sprite, badges[static_cast<size_t>(c.badge)]);
            EXPECT_EQ(level->rankIcon->GetComponent<engine::RectTransform>()->sizeDelta(),
                      badges[static_cast<size_t>(c.badge)]->size)
                << "shown at its own size";
        }
        // The endless mode screen opens over the level select.
        Click("Main/ArenaButton");
        EXPECT_NE(Mgr()->GetUI(UIPage::UIArena), nullptr);
        EXPECT_NE(Level(), nullptr);
        EXPECT_EQ(Errors(), "");
        RestartProcess();
    }
}

// --- the unlock notice ---

TEST_F(LevelSelectTest, AModeUnlockedByAFirstCompletionIsAnnouncedOnceAndMarkedNew) {
    StartMenu();
    auto& icons = ResourceConfigScript::Instance()->modelIcon;
    icons.clear();
    for (int i = 0; i < 3; ++i)
        icons.push_back(engine::Sprite::FromColor({0.3f, 0.2f * i, 0.4f, 1}, {400, 220}));
    OpenStoryLevels(5);
    // The flag is raised by the game's own progress calls and not written by the test; the check
    // after them makes sure that there is something to announce before the screen opens.
    State().CompleteLevel(5);
    State().UnlockLevel(6);
    ASSERT_EQ(engine::Prefs::GetInt("DEFEND"), 1);

    UILevel* level = Reenter();
    ASSERT_NE(level, nullptr);
    auto* notice = dynamic_cast<UIUnlockModel*>(Mgr()->GetUI(UIPage::UIUnlockModel));
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(TextAt(notice, "Panel/CenterTxt"), "DEFENSE  UNLOCK");
    // The defence mode is number 2 and the pictures start with mode 1, so its picture is entry 1.
    EXPECT_EQ(notice->iconImage->sprite, icons[1]);
    EXPECT_EQ(engine::FindObjectsOfType<UIUnlockModel>().size(), 1u);
    EXPECT_TRUE(Shown("Modes/Mode2/ImageNew"));
    EXPECT_FALSE(Shown("Modes/Mode1/ImageNew"));
    // Showing the notice uses the flag up, before the player has pressed anything. This is what
    // keeps the next opening of the level select silent.
    EXPECT_EQ(engine::Prefs::GetInt("DEFEND"), 0);
    Click(notice, "Panel/GetButton");
    EXPECT_TRUE(engine::FindObjectsOfType<UIUnlockModel>().empty());

    ASSERT_NE(Reenter(), nullptr);
    EXPECT_EQ(Mgr()->GetUI(UIPage::UIUnlockModel), nullptr) << "once only";
    // The "new" mark depends on the same flag and goes with it: it lasts for one visit of the
    // level select.
    EXPECT_FALSE(Shown("Modes/Mode2/ImageNew"));
    EXPECT_EQ(Errors(), "");
}

TEST_F(LevelSelectTest, TwoModesUnlockedTogetherAreAnnouncedOneAfterTheOther) {
    StartMenu();
    OpenStoryLevels(8);
    // The flags are written directly, which makes two modes wait at once without playing through
    // the levels that unlock them.
    engine::Prefs::SetInt("REWARD", 1);
    engine::Prefs::SetInt("ENDLESS", 1);
    ASSERT_NE(Reenter(), nullptr);
    // A multiset leaves the order of the two notices open, yet still shows a notice that was
    // opened twice.
    auto shownTexts = [] {
        std::multiset<std::string> out;
        for (UIUnlockModel* n : engine::FindObjectsOfType<UIUnlockModel>()) out.insert(n->centerTxt->text);
        return out;
    };
    EXPECT_EQ(shownTexts(), (std::multiset<std::string>{"BOUNTY TASK  UNLOCK", "UNDEAD ARENA  UNLOCK"}));
    // The notice on top goes first; the one below is then on top and goes with the next press.
    for (int left = 1; left >= 0; --left) {
        // The list is fetched again for each press, since the notice just closed is gone and a
        // pointer kept from the round before would no longer be valid.
        std::vector<UIUnlockModel*> open = engine::FindObjectsOfType<UIUnlockModel>();
        ASSERT_FALSE(open.empty());
        Click(open.back(), "Panel/GetButton");
        EXPECT_EQ(static_cast<int>(engine::FindObjectsOfType<UIUnlockModel>().size()), left);
    }
    EXPECT_TRUE(Shown("Modes/Mode1/ImageNew"));
    EXPECT_TRUE(Shown("Modes/Mode3/ImageNew"));
    EXPECT_EQ(Errors(), "");
}

TEST_F(LevelSelectTest, UnlockNoticeWithoutAModeOrPicturesSaysSoAndShowsNothingMissing) {
    StartMenu();
    ResourceConfigScript::Instance()->modelIcon.clear();
    // A call without a mode and one with 4, a number past the last mode, are both refused: nothing
    // opens, null comes back and each logs one error.
    EXPECT_EQ(Mgr()->ShowUI(UIPage::UIUnlockModel, {}), nullptr);
    EXPECT_EQ(Mgr()->ShowUI(UIPage::UIUnlockModel, {4}), nullptr);
    EXPECT_EQ(LogLines(engine::LogLevel::Error, "UIUnlockModel: no unlockable mode").size(), 2u);
    EXPECT_TRUE(engine::FindObjectsOfType<UIUnlockModel>().empty());
    // No pictures: the text alone.
    auto* notice = dynamic_cast<UIUnlockModel*>(Mgr()->ShowUI(UIPage::UIUnlockModel, {3}));
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(notice->centerTxt->text, "UNDEAD ARENA  UNLOCK");
    // The picture's object is switched off rather than left on with no sprite, so the notice shows
    // no empty frame.
    EXPECT_FALSE(notice->iconImage->gameObject()->activeSelf());
    // The back key closes it.
    RunSeconds(0.6f);
    engine::Input::TapKey(engine::Key::Escape);
    RunFrames(2);
    EXPECT_EQ(Mgr()->GetUI(UIPage::UIUnlockModel), nullptr);
}

TEST_F(LevelSelectTest, AModeMarkOutsideTheLevelSelectTakesTheFlagWithoutANotice) {
    StartMenu();
    engine::Prefs::SetInt("ENDLESS", 1);
    engine::GameObject* holder = engine::GameObject::Create("EndlessEntry");
    engine::GameObject* mark = engine::GameObject::Create("New", holder->transform());
    mark->SetActive(false);
    // Switched off before the component is added, so that it does not wake until its mode and its
    // mark have been set. Waking earlier, it would look for the flag without knowing which mode it
    // stands for.
    holder->SetActive(false);
    auto* logic = holder->AddComponent<ModeUnlockLogic>();
    logic->mode = GameMode::ENDLESS;
    logic->imageNew = mark;
    holder->SetActive(true);  // wakes
    EXPECT_TRUE(mark->activeSelf());
    // The mark takes the flag just as the level select does. Whichever of the two wakes first uses
    // it up, so the level select opened afterwards stays quiet.
    EXPECT_EQ(engine::Prefs::GetInt("ENDLESS"), 0);
    EXPECT_EQ(Mgr()->GetUI(UIPage::UIUnlockModel), nullptr);
    // The level select then has nothing left to announce.
    ASSERT_NE(Reenter(), nullptr);
    EXPECT_EQ(Mgr()->GetUI(UIPage::UIUnlockModel), nullptr);
}

// --- the level cursor ---

TEST_F(LevelSelectTest, TheCursorWalksTheOpenLevelsAndLockedLevelsCannotBeSelected) {
    StartMenu();
    OpenStoryLevels(3);
    UILevel* level = Reenter();
    ASSERT_NE(level, nullptr);
    // The walk starts on level 3, the highest open one, and runs into both ends: "Next" on 3 stays
    // on 3 and "Prev" on 1 stays on 1, with no wrap to the other end.
    struct Step {
        const char* arrow;
        int expect;
    } steps[] = {{"Next", 3}, {"Next", 3}, {"Prev", 2}, {"Prev", 1}, {"Prev", 1}, {"Next", 2}, {"Next", 3}};
    for (const Step& s : steps) {
        Click(std::string("Main/LevelNum/") + s.arrow);
        EXPECT_EQ(TextAt("Main/LevelNum"), std::to_string(s.expect) + "/30") << s.arrow;
        EXPECT_EQ(Run().SelectLevel, s.expect);
        EXPECT_EQ(TextAt("Main/Requirement/LevelNeedFight"),
                  std::to_string(State().GetLevelData(s.expect)->needFight));
    }
    // A level button selects its level, unless the level is locked.
    engine::GameObject* obj = engine::GameObject::Create("Level", level->transform());
    engine::GameObject* ring = engine::GameObject::Create("Selected", obj->transform());
    auto* btn = obj->AddComponent<LevelBtn>();
    btn->uiLevel = level;
    btn->selected = ring;
    // Each pair is a button's id and the level selected after the press. Level 7 is locked with
    // three levels open, so the press changes nothing and the 2 from the step before stays.
    for (auto [id, expect] : {std::pair{2, 2}, std::pair{7, 2}, std::pair{1, 1}}) {
        btn->id = id;
        btn->OnLevelPressed();
        EXPECT_EQ(Run().SelectLevel, expect) << id;
        EXPECT_EQ(level->selectLevel, expect) << id;
    }
    // The ring follows the id it is told about and nothing else: 3 leaves button 4 without a ring
    // and 4 lights it, although level 4 is locked here.
    btn->id = 4;
    btn->OnSelectLevel(3);
    EXPECT_FALSE(ring->activeSelf());
    btn->OnSelectLevel(4);
    EXPECT_TRUE(ring->activeSelf());
    EXPECT_EQ(Errors(), "");
}

// --- the ways out ---

TEST_F(LevelSelectTest, BackUpgradeAndRecommendGoToTheWeaponScreenBehindAFade) {
    struct Case {
        const char* what;
        const char* path;  // empty: the back key
        // What the weapon screen must be opened with: the gun slot first, then, if given, the page
        // to return to. Of these ways out only the tap on the gun passes a page.
        std::vector<int> params;
    } cases[] = {
        {"back button", "BackButton", {1}},
        {"back key", "", {1}},
        {"second gun", "Main/Requirement/Gun1", {1, static_cast<int>(UIPage::UILevel)}},
        {"recommended gun", "Main/Recommend", {1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        StartMenu();
        // Slot 1 must hold a gun, since the Gun1 part of the screen is hidden for an empty slot
        // and could not be clicked.
        SetSlot(1, &GunWithPower("M9", 50));
        Run().playerEquiGunIndex = 1;
        ASSERT_NE(Reenter(), nullptr);
        if (c.path[0]) {
            Click(c.path);
        } else {
            engine::Input::TapKey(engine::Key::Escape);
            RunFrames(1);
        }
        EXPECT_TRUE(Fading());
        EXPECT_FALSE(InputOn());
        // The weapon screen opens while the fade is still running, so this waits for the opening
        // first and only then for the end of the fade, when input comes back.
        ASSERT_TRUE(RunUntil([] { return !WeaponScreenOpenedWith().empty(); }, 1.f));
        EXPECT_EQ(WeaponScreenOpenedWith(), c.params);
        // The level select must be gone by the time the weapon screen is open; a later return
        // opens a new one.
        EXPECT_TRUE(engine::FindObjectsOfType<UILevel>().empty());
        ASSERT_TRUE(RunUntil([] { return !Fading(); }, 1.f));
        EXPECT_TRUE(InputOn());
        EXPECT_TRUE(FadeAnimationScript::GetInstance()->FadeOutComplete());
        RestartProcess();
    }
}

TEST_F(LevelSelectTest, ALevelRecommendingNoKnownGunShowsNoRecommendation) {
    StartMenu();
    // The recommendation is looked up by the gun's name. A name that matches no gun leaves
    // recommendWeapon null and hides that part alone, while the requirement next to it stays.
    State().GetLevelData(1)->recommend = "Not A Gun";
    ASSERT_NE(Reenter(), nullptr);
    EXPECT_FALSE(Shown("Main/Recommend"));
    EXPECT_EQ(Level()->recommendWeapon, nullptr);
    EXPECT_TRUE(Shown("Main/Requirement"));
}

TEST_F(LevelSelectTest, LotteryDailyTasksAndAchievementsOpenOverTheLevelSelect) {
    StartMenu();
    ASSERT_NE(Reenter(), nullptr);
    for (auto [path, page] :
         {std::pair{"LotteryButton", UIPage::UILottery}, std::pair{"DailyButton", UIPage::UIDaily},
          std::pair{"AchievementButton", UIPage::UIAchievementPanel}}) {
        SCOPED_TRACE(path);
        Click(path);
        ASSERT_NE(Mgr()->GetUI(page), nullptr);
        EXPECT_NE(Level(), nullptr);
        // Closed again before the next round, so that each button is pressed with just the level
        // select on the screen.
        Mgr()->HideUI(page);
    }
    // A free lottery spin waits: its dot is up, and no count-down.
    EXPECT_TRUE(Shown("LotteryButton/RedPoint"));
    EXPECT_FALSE(Shown("LotteryButton/Time"));
    EXPECT_EQ(Errors(), "");
}

}  // namespace
