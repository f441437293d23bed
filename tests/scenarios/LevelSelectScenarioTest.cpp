// A player who has come some way through the story picks story level 1 again on the level
// select: looks at the other modes, walks the level cursor back to level 1, starts it, plays a
// moment, quits from the pause screen and is back on the level select.
#include <gtest/gtest.h>

#include "battle/GameScene.h"
#include "core/DynamicData.h"
#include "core/GameApp.h"
#include "engine/core/SceneManager.h"
#include "engine/input/Input.h"
#include "screens/UIPause.h"
#include "tests/screens/LevelSelectFixture.h"

namespace {

using namespace Rotmarch;
using levelselect::LevelSelectTest;

class LevelSelectScenarioTest : public LevelSelectTest {};

TEST_F(LevelSelectScenarioTest, FromTheLevelSelectIntoStoryLevelOneAndBack) {
    StartMenu();
    OpenStoryLevels(8);
    Run().teachFinished = true;
    // Back on the menu as after a level (the title's way to this screen is the title's own).
    ASSERT_NE(Reenter(), nullptr);
    EXPECT_EQ(TextAt("Main/LevelNum"), "8/30");

    for (int mode : {1, 2, 3, 0}) {
        Click("Modes/Mode" + std::to_string(mode) + "/BtnImage");
        EXPECT_EQ(static_cast<int>(Run().gameMode()), mode);
    }
    for (int i = 0; i < 8; ++i) Click("Main/LevelNum/Prev");
    EXPECT_EQ(TextAt("Main/LevelNum"), "1/30");
    Click("StartButton");
    ASSERT_TRUE(RunUntil([] { return Active() == "Rotmarch_1_1"; }, 6.f));
    RunSeconds(2.f);
    GameScene* scene = GameApp::GetInstance().GetGameScene();
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(scene->GetSceneName(), "1_1");
    EXPECT_EQ(scene->PlayingState(), PlayingState::GamePlaying);

    engine::Input::TapKey(engine::Key::Escape);
    RunFrames(2);
    auto* pause = dynamic_cast<UIPause*>(Mgr()->GetUI(UIPage::UIPause));
    ASSERT_NE(pause, nullptr);
    Click(pause, "Panel/QuitButton");
    ASSERT_TRUE(RunUntil([] { return Active() == "Main"; }, 6.f));
    RunSeconds(1.f);
    ASSERT_NE(Level(), nullptr) << "a later entry of the menu opens the level select";
    EXPECT_EQ(Mgr()->GetUI(UIPage::UICover), nullptr);
    EXPECT_EQ(TextAt("Main/LevelNum"), "8/30");
    EXPECT_EQ(Run().gameMode(), GameMode::NORMAL);
    EXPECT_TRUE(InputOn());
    EXPECT_EQ(Errors(), "");
}

}  // namespace
