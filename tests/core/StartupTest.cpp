// Start-up: the menu's chain on the first entry of "Main", the level screen on a return, level
// scenes started through the loading scene or on their own, and the save file around them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/GameScene.h"
#include "core/DynamicData.h"
#include "core/GameApp.h"
#include "core/GameHooks.h"
#include "core/GameScript.h"
#include "core/SaveFile.h"
#include "engine/core/Files.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "screens/UIMgr.h"
#include "screens/UIPlaceholder.h"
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

UIPlaceholder* OpenScreen(UIPage page) {
    UIMgr* mgr = UIMgr::Existing();
    return mgr ? dynamic_cast<UIPlaceholder*>(mgr->GetUI(page)) : nullptr;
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
    EXPECT_NE(OpenScreen(UIPage::UICover), nullptr);
    EXPECT_EQ(OpenScreen(UIPage::UILevel), nullptr);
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
    EXPECT_EQ(OpenScreen(UIPage::UICover), nullptr);
    UIPlaceholder* level = OpenScreen(UIPage::UILevel);
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(level->params, (std::vector<int>{1, 0}));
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

TEST_F(StartupTest, LevelStartedWithoutMainLeavesAnExistingSaveAlone) {
    ASSERT_TRUE(engine::SceneManager::LoadSceneNow("Main"));
    GameApp::GetInstance().GetGameState().Alert_cash(12345);
    ASSERT_TRUE(GameApp::GetInstance().Save());
    const std::vector<uint8_t> saved = ReadSave();
    RestartProcess();
    ASSERT_TRUE(engine::SceneManager::LoadSceneNow("Rotmarch_1_1"));
    RunFrames(2);
    GameApp& app = GameApp::GetInstance();
    EXPECT_TRUE(LogContains("start"));
    EXPECT_TRUE(app.GetGameState().inited);  // the configuration and the model are set up
    EXPECT_FALSE(app.Save());                // but no save was read, so none is written
    EXPECT_EQ(ReadSave(), saved);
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

TEST_F(StartupTest, BrokenConfigurationStopsStartUpAndSavesNothing) {
    // The game's scenes and templates, with a configuration that cannot be read.
    for (const char* dir : {"scenes", "templates", "materials", "sprites", "fonts"})
        std::filesystem::copy(std::filesystem::path(ROTMARCH_ASSET_DIR) / dir, testAssetRoot() / dir,
                              std::filesystem::copy_options::recursive);
    WriteTestAsset("config/config.xml", "<Config><Global startMoney=\"lots\"/></Config>");
    UseTestAssets();
    ASSERT_TRUE(engine::SceneManager::LoadSceneNow("Main"));
    EXPECT_TRUE(LogContains("Start-up stopped"));
    EXPECT_FALSE(engine::Files::FileExists(SaveFile::DefaultPath()));
    EXPECT_FALSE(DynamicData::Instance()->isInit);
    EXPECT_EQ(OpenScreen(UIPage::UICover), nullptr);
    EXPECT_FALSE(GameApp::GetInstance().Save());
}

}  // namespace
