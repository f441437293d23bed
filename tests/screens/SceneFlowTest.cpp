// Changing scenes behind the fader through the loading scene, as the screens that start a level
// or return to the menu do.
#include <gtest/gtest.h>

#include "battle/GameScene.h"
#include "core/DynamicData.h"
#include "core/GameApp.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "screens/FadeAnimationScript.h"
#include "screens/UILoading.h"
#include "screens/UIMgr.h"
#include "tests/support/GameTest.h"

namespace {

using namespace Rotmarch;

class SceneFlowTest : public testsupport::GameTest {
protected:
    // What a screen does to leave for another scene: input off, fade to black, then the target
    // is stored and "loading" loaded at once.
    void LeaveFor(const std::string& target) {
        UIMgr::Instance()->SetUIEnable(false);
        FadeAnimationScript* fader = FadeAnimationScript::GetInstance();
        ASSERT_NE(fader, nullptr);
        fader->FadeInBlack([target] {
            DynamicData::Instance()->targetScene = target;
            engine::SceneManager::LoadScene("loading");
        });
    }
    std::string Active() const { return engine::SceneManager::activeSceneName(); }
};

TEST_F(SceneFlowTest, MenuToLevelThroughLoadingAfterOneSecond) {
    ASSERT_TRUE(engine::SceneManager::LoadSceneNow("Main"));
    RunFrames(1);
    // A paused game still gets its fade: the fader runs on real time.
    engine::Time::SetTimeScale(0.f);
    LeaveFor("Rotmarch_1_1");
    RunSeconds(1.9f);
    EXPECT_EQ(Active(), "Main");
    engine::Time::SetTimeScale(1.f);  // callers restore time before they leave
    RunSeconds(0.2f);
    ASSERT_EQ(Active(), "loading");
    ASSERT_NE(engine::FindObjectOfType<UILoading>(), nullptr);
    RunSeconds(0.9f);
    EXPECT_EQ(Active(), "loading");
    RunSeconds(0.2f);
    ASSERT_EQ(Active(), "Rotmarch_1_1");
    RunFrames(2);
    GameScene* scene = GameApp::GetInstance().GetGameScene();
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(scene->GetSceneIndex(), 1);
    EXPECT_EQ(scene->GetSceneName(), "1_1");
    EXPECT_EQ(ErrorCount(), 0);

    // And back to the menu the same way: only the level screen opens.
    LeaveFor("Main");
    RunSeconds(2.2f);
    ASSERT_EQ(Active(), "loading");
    RunSeconds(1.2f);
    ASSERT_EQ(Active(), "Main");
    EXPECT_NE(UIMgr::Instance()->GetUI(UIPage::UILevel), nullptr);
    EXPECT_EQ(UIMgr::Instance()->GetUI(UIPage::UICover), nullptr);
    EXPECT_EQ(ErrorCount(), 0);
}

TEST_F(SceneFlowTest, LoadingAMissingSceneSaysSoAndGoesBackToTheMenu) {
    ASSERT_TRUE(engine::SceneManager::LoadSceneNow("Main"));
    DynamicData::Instance()->targetScene = "Rotmarch_1_999";
    ASSERT_TRUE(engine::SceneManager::LoadSceneNow("loading"));
    RunSeconds(1.5f);
    EXPECT_EQ(Active(), "Main") << "not left on the loading picture";
    EXPECT_EQ(ErrorCount(), 1);
    EXPECT_TRUE(LogContains("Rotmarch_1_999"));
    EXPECT_NE(UIMgr::Instance()->GetUI(UIPage::UILevel), nullptr) << "the menu, on the level select";
}

TEST_F(SceneFlowTest, DoChangeSceneFadesThenLoadsDirectly) {
    ASSERT_TRUE(engine::SceneManager::LoadSceneNow("Rotmarch_1_1"));
    RunFrames(1);
    GameApp& app = GameApp::GetInstance();
    app.DoChangeScene("Main");
    EXPECT_EQ(app.GetGameScene()->PlayingState(), PlayingState::Changing);
    RunSeconds(1.9f);
    EXPECT_EQ(Active(), "Rotmarch_1_1");
    RunSeconds(0.2f);
    EXPECT_EQ(Active(), "Main");
}

}  // namespace
