// Start-up: the menu's chain on the first entry of "Main", the level screen on a return, level
// scenes started through the loading scene or on their own, and the save file around them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/BaseCameraScript.h"
#include "battle/GameScene.h"
#include "battle/Player.h"
#include "battle/Weapon.h"
#include "core/DynamicData.h"
#include "core/GameApp.h"
#include "core/GameHooks.h"
#include "core/GameScript.h"
#include "core/SaveFile.h"
#include "engine/core/Engine.h"
#include "engine/core/Files.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Str.h"
#include "engine/core/Time.h"
#include "engine/ui/Slider.h"
#include "screens/UIInGame.h"
#include "screens/UILevel.h"
#include "screens/UIMgr.h"
#include "screens/UIPause.h"
#include "tests/support/GameTest.h"

namespace {

using namespace Rotmarch;

// Records the start-up steps that other parts of the game hook into.
class HookRecorder {
public:
    HookRecorder() {
        Add(GameHooks::timeMgrInit(), "TimeMgr.Init");
        Add(GameHooks::loadDailyTaskRecorder(), "DailyTaskMgr.LoadDailyTaskRecorder");
        Add(GameHooks::achievementInit(), "AchievementInfoManager.Init");
        Add(GameHooks::signResetData(), "SignManager.ResetData");
    }
    ~HookRecorder() {
        for (auto& [event, token] : tokens) event->Remove(token);
    }
    std::vector<std::string> steps;

private:
    void Add(engine::Event<>& e, std::string name) {
        tokens.emplace_back(&e, e.Add([this, name] { steps.push_back(name); }));
    }
    std::vector<std::pair<engine::Event<>*, int>> tokens;
};

int CountLines(const std::string& exact) {
    int n = 0;
    for (const auto& e : engine::Debug::Captured())
        if (e.text == exact) ++n;
    return n;
}

std::vector<uint8_t> ReadSave() {
    std::vector<uint8_t> bytes;
    engine::Files::ReadBytes(SaveFile::DefaultPath(), bytes);
    return bytes;
}

// The open screen of a page, whatever its class (the title is a real screen).
BaseUI* OpenPage(UIPage page) {
    UIMgr* mgr = UIMgr::Existing();
    return mgr ? mgr->GetUI(page) : nullptr;
}

class StartupTest : public testsupport::GameTest {};

TEST_F(StartupTest, FirstEntryOfMainRunsTheChainInOrder) {
    HookRecorder hooks;
    ASSERT_TRUE(engine::SceneManager::LoadSceneNow("Main"));
    EXPECT_EQ(hooks.steps,
              (std::vector<std::string>{"TimeMgr.Init", "DailyTaskMgr.LoadDailyTaskRecorder",
                                        "AchievementInfoManager.Init", "SignManager.ResetData"}));
    GameApp& app = GameApp::GetInstance();
    EXPECT_TRUE(app.isInit);
    ASSERT_NE(app.GetResourceConfig(), nullptr);
    EXPECT_TRUE(app.GetGameState().inited);
    EXPECT_TRUE(app.GetGameState().isLevelInit);
    EXPECT_FALSE(app.GetGameState().GetWeapons().empty());  // no save: the starting weapons
    // No file yet: written after the starting weapons and again by the chain's own save.
    EXPECT_EQ(CountLines("Save"), 2);
    EXPECT_FALSE(ReadSave().empty());
    EXPECT_NE(OpenPage(UIPage::UICover), nullptr);
    EXPECT_EQ(OpenPage(UIPage::UILevel), nullptr);
    EXPECT_TRUE(DynamicData::Instance()->isInit);
    EXPECT_EQ(ErrorCount(), 0);
}

TEST_F(StartupTest, ReturnToMainOpensOnlyTheLevelScreenWithTheEquippedSlot) {
    ASSERT_TRUE(engine::SceneManager::LoadSceneNow("Main"));
    DynamicData::Instance()->playerEquiGunIndex = 1;
    HookRecorder hooks;
    engine::Debug::ClearCapture();
    ASSERT_TRUE(engine::SceneManager::LoadSceneNow("Rotmarch_1_1"));
    ASSERT_TRUE(engine::SceneManager::LoadSceneNow("Main"));
    EXPECT_TRUE(hooks.steps.empty());
    EXPECT_EQ(CountLines("Save"), 0);
    EXPECT_EQ(OpenPage(UIPage::UICover), nullptr);
    // The level select ignores its parameters; the equipped slot stays in the run data, from where
    // the level select's back button hands it to the weapon screen.
    EXPECT_NE(dynamic_cast<UILevel*>(UIMgr::Existing()->GetUI(UIPage::UILevel)), nullptr);
    EXPECT_EQ(DynamicData::Instance()->playerEquiGunIndex, 1);
    EXPECT_EQ(UIMgr::Existing()->registeredScreens().size(), 1u);
}

TEST_F(StartupTest, ASecondProcessLoadsTheSaveAndLeavesItByteIdentical) {
    ASSERT_TRUE(engine::SceneManager::LoadSceneNow("Main"));
    const std::vector<uint8_t> first = ReadSave();
    ASSERT_FALSE(first.empty());
    RestartProcess();
    ASSERT_TRUE(engine::SceneManager::LoadSceneNow("Main"));
    EXPECT_TRUE(LogContains("Load"));
    EXPECT_EQ(CountLines("Save"), 1);  // loaded, so only the chain's own save
    EXPECT_EQ(ReadSave(), first);
    EXPECT_EQ(ErrorCount(), 0);
}

// A level entered directly (the program's --scene) starts up as the menu would, without the
// title: the player's guns, settings and tutorial state apply, and a change is saved.
TEST_F(StartupTest, ALevelEnteredDirectlyPlaysWithTheSaveAndSavesItsChanges) {
    ASSERT_TRUE(engine::SceneManager::LoadSceneNow("Main"));
    {
        GameState& state = GameApp::GetInstance().GetGameState();
        state.Alert_cash(12345);
        auto ump = state.GetWeaponByName("UMP45");
        ASSERT_NE(ump, nullptr);
        ump->Exist = WeaponExistState::Owned;
        ump->DamageLevel = 2;
        ump->IsSelectedForBattle = true;
        state.GetRectToWeaponMap()[0] = state.GetWeaponIndex(ump.get());
        state.cameraSwingSpeed = 40.f;
        DynamicData::Instance()->teachFinished = true;
        ASSERT_TRUE(GameApp::GetInstance().Save());
    }
    const int cash = GameApp::GetInstance().GetGameState().Cash();
    RestartProcess();
    HookRecorder hooks;
    ASSERT_TRUE(engine::SceneManager::LoadSceneNow("Rotmarch_1_1"));
    RunFrames(2);

    EXPECT_EQ(hooks.steps,
              (std::vector<std::string>{"TimeMgr.Init", "DailyTaskMgr.LoadDailyTaskRecorder",
                                        "AchievementInfoManager.Init", "SignManager.ResetData"}));
    EXPECT_EQ(CountLines("Load"), 1);
    EXPECT_EQ(OpenPage(UIPage::UICover), nullptr) << "no title in front of the level";
    GameApp& app = GameApp::GetInstance();
    EXPECT_EQ(app.GetGameState().Cash(), cash);
    GameScene* scene = app.GetGameScene();
    ASSERT_NE(scene, nullptr);
    ASSERT_NE(scene->GetPlayer()->GetWeapon(), nullptr);
    EXPECT_EQ(scene->GetPlayer()->GetWeapon()->Name, "UMP45");
    EXPECT_EQ(scene->GetPlayer()->GetWeapon()->DamageLevel, 2);
    EXPECT_FLOAT_EQ(scene->GetCamera()->cameraSwingSpeed, 40.f);
    EXPECT_TRUE(DynamicData::Instance()->teachFinished);
    ASSERT_NE(scene->GetUIInGame(), nullptr);
    EXPECT_FALSE(scene->GetUIInGame()->teachShoot->activeSelf()) << "the tutorial was finished";
    EXPECT_TRUE(DynamicData::Instance()->isInit) << "the start-up ran for this process";

    // The turn speed changed in the pause screen is saved when it closes...
    scene->GetUIInGame()->OnPausePressed();
    auto* pause = dynamic_cast<UIPause*>(UIMgr::Existing()->GetUI(UIPage::UIPause));
    ASSERT_NE(pause, nullptr);
    pause->slider1->SetValue(0.25f);
    pause->OnResumePressed();
    const float changed = app.GetGameState().cameraSwingSpeed;
    EXPECT_NE(changed, 40.f);

    // ...and the next direct start plays with it.
    RestartProcess();
    ASSERT_TRUE(engine::SceneManager::LoadSceneNow("Rotmarch_1_1"));
    RunFrames(1);
    EXPECT_FLOAT_EQ(GameApp::GetInstance().GetGameScene()->GetCamera()->cameraSwingSpeed, changed);
    EXPECT_EQ(ErrorCount(), 0);
}

// A level entered directly goes through the same protection as the menu: a damaged save is kept
// aside before a new one is written, a save that cannot be read at all is never written over.
TEST_F(StartupTest, ALevelEnteredDirectlyNeverOverwritesASaveItCouldNotRead) {
    const auto file = SaveFile::DefaultPath();
    // Damaged: too short to hold a progress.
    engine::Files::CreateDirectories(file.parent_path());
    const std::vector<uint8_t> damaged{1, 2, 3, 4, 5, 6, 7};
    ASSERT_TRUE(engine::Files::WriteBytes(file, damaged));
    ASSERT_TRUE(engine::SceneManager::LoadSceneNow("Rotmarch_1_1"));
    RunFrames(1);
    int kept = 0;
    for (const auto& entry : std::filesystem::directory_iterator(file.parent_path())) {
        if (!engine::StartsWith(entry.path().filename().string(), "MySavedGame.game.broken-")) continue;
        ++kept;
        std::vector<uint8_t> bytes;
        engine::Files::ReadBytes(entry.path(), bytes);
        EXPECT_EQ(bytes, damaged);
    }
    EXPECT_EQ(kept, 1);
    EXPECT_GT(ReadSave().size(), damaged.size()) << "a new progress is saved beside it";

    // Unreadable: a folder where the file should be stays as it is, and nothing is saved.
    RestartProcess();
    std::filesystem::remove(file);
    std::filesystem::create_directories(file / "inside");
    ASSERT_TRUE(engine::SceneManager::LoadSceneNow("Rotmarch_1_1"));
    RunFrames(1);
    EXPECT_NE(GameApp::GetInstance().GetGameScene(), nullptr) << "the level still plays";
    EXPECT_FALSE(GameApp::GetInstance().Save());
    EXPECT_TRUE(std::filesystem::is_directory(file / "inside"));
}

TEST_F(StartupTest, LevelSceneGetsABattleSceneWithItsIndexAndName) {
    ASSERT_TRUE(engine::SceneManager::LoadSceneNow("Rotmarch_1_1"));
    RunFrames(1);
    GameApp& app = GameApp::GetInstance();
    GameScene* scene = app.GetGameScene();
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(engine::SceneManager::activeSceneBuildIndex(), 2);
    EXPECT_EQ(scene->GetSceneIndex(), 1);
    EXPECT_EQ(scene->GetSceneName(), "1_1");
    EXPECT_EQ(scene->PlayingState(), PlayingState::GamePlaying);
    ASSERT_NE(app.script.get(), nullptr);
    EXPECT_EQ(app.script->gameObject()->name(), "GameApp");
    EXPECT_TRUE(app.DebugInfo.empty());
    EXPECT_NE(scene->uiGame.get(), nullptr);
    // Loading the level again replaces the battle scene.
    ASSERT_TRUE(engine::SceneManager::LoadSceneNow("Rotmarch_1_1"));
    RunFrames(1);
    EXPECT_NE(app.GetGameScene(), nullptr);
    EXPECT_EQ(CountLines("start"), 2);
}

// A battle scene that records what the frame loop hands it.
class ProbeScene : public GameScene {
public:
    std::vector<float> steps;
    void DoLogic(float deltaTime) override { steps.push_back(deltaTime); }
};

TEST_F(StartupTest, EachFrameDrivesTheBattleWithThatFramesGameTime) {
    ASSERT_TRUE(engine::SceneManager::LoadSceneNow("Rotmarch_1_1"));
    RunFrames(1);
    auto probe = std::make_unique<ProbeScene>();
    ProbeScene* p = probe.get();
    GameApp::GetInstance().scene = std::move(probe);
    engine::Time::SetTimeScale(0.5f);
    RunFrames(1, 0.02f);
    engine::Time::SetTimeScale(0.f);
    RunFrames(1, 0.02f);
    engine::Time::SetTimeScale(1.f);
    ASSERT_EQ(p->steps.size(), 2u);
    EXPECT_FLOAT_EQ(p->steps[0], 0.01f);
    EXPECT_FLOAT_EQ(p->steps[1], 0.f);
    EXPECT_EQ(GameApp::GetInstance().script->deltaTime, 0.f);
}

TEST_F(StartupTest, VideoRewardsAreGrantedAtOnce) {
    GameApp& app = GameApp::GetInstance();
    int calls = 0, fails = 0;
    app.DoVideo(1, nullptr, [&] { ++fails; });
    app.DoVideo(
        1, [&] { ++calls; }, [&] { ++fails; });
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(fails, 0);
}

// The menu and a level entered directly alike: the start-up stops with the reason, asks the
// program to close, saves nothing and starts no battle (a level without guns is not played).
TEST_F(StartupTest, BrokenConfigurationStopsStartUpAndSavesNothing) {
    // The game's scenes and templates, with a configuration that cannot be read.
    for (const char* dir : {"scenes", "templates", "materials", "sprites", "fonts"})
        std::filesystem::copy(std::filesystem::path(ROTMARCH_ASSET_DIR) / dir, testAssetRoot() / dir,
                              std::filesystem::copy_options::recursive);
    WriteTestAsset("config/config.xml", "<Config><Global startMoney=\"lots\"/></Config>");
    for (const char* sceneName : {"Main", "Rotmarch_1_1"}) {
        SCOPED_TRACE(sceneName);
        RestartProcess();
        UseTestAssets();
        ASSERT_FALSE(engine::Engine::quitRequested());
        ASSERT_TRUE(engine::SceneManager::LoadSceneNow(sceneName));
        RunFrames(2);
        GameApp& app = GameApp::GetInstance();
        EXPECT_TRUE(LogContains("Start-up stopped"));
        EXPECT_TRUE(app.startUpStopped());
        EXPECT_NE(app.startUpError().find("config/config.xml"), std::string::npos) << app.startUpError();
        EXPECT_TRUE(engine::Engine::quitRequested()) << "the program closes";
        EXPECT_FALSE(engine::Files::FileExists(SaveFile::DefaultPath()));
        EXPECT_FALSE(DynamicData::Instance()->isInit);
        EXPECT_EQ(OpenPage(UIPage::UICover), nullptr);
        EXPECT_EQ(app.GetGameScene(), nullptr) << "no battle without the configuration";
        EXPECT_FALSE(LogContains("the player has no weapon"));
        EXPECT_FALSE(app.Save());
    }
}

}  // namespace
