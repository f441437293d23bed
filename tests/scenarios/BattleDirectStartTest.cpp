// A level entered directly (the program's --scene, no menu before it) still gets a battle that
// plays: story mode, the level its name gives, and in the test level no tutorial holding the
// player back, so a person can walk, turn and shoot the boxes with the starting gun. (That it
// plays with the player's save is the start-up's test.)
#include <gtest/gtest.h>

#include <vector>

#include "battle/BaseCameraScript.h"
#include "battle/GameScene.h"
#include "battle/Player.h"
#include "battle/Weapon.h"
#include "core/DynamicData.h"
#include "core/GameApp.h"
#include "core/SaveFile.h"
#include "engine/core/Files.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "tests/support/GameTest.h"

using namespace Rotmarch;

namespace {

class BattleDirectStartTest : public testsupport::GameTest {};

TEST_F(BattleDirectStartTest, TheTestLevelPlaysAsAStoryLevelWithoutTheTutorial) {
    DynamicData* data = DynamicData::Instance();
    ASSERT_NE(data, nullptr);
    data->SetGameMode(GameMode::ENDLESS);  // whatever an earlier run left; the menu never ran
    data->SelectLevel = 2001;
    ASSERT_TRUE(engine::SceneManager::LoadSceneNow("BattleTest"));
    RunFrames(2);
    EXPECT_EQ(data->gameMode(), GameMode::NORMAL);
    EXPECT_EQ(data->SelectLevel, 1);
    EXPECT_TRUE(data->teachFinished);
    // Skipping it here does not finish it for the story: a save (as closing the pause screen
    // makes) keeps the tutorial ahead (the file's last byte).
    ASSERT_TRUE(GameApp::GetInstance().Save());
    std::vector<uint8_t> saved;
    ASSERT_TRUE(engine::Files::ReadBytes(SaveFile::DefaultPath(), saved));
    ASSERT_FALSE(saved.empty());
    EXPECT_EQ(saved.back(), 0);

    GameScene* scene = GameApp::GetInstance().GetGameScene();
    ASSERT_NE(scene, nullptr);
    Player* player = scene->GetPlayer();
    ASSERT_NE(player, nullptr);
    ASSERT_NE(player->GetWeapon(), nullptr);
    EXPECT_EQ(player->GetWeapon()->Name, "M1911") << "the starting gun of a new progress";

    // The player walks forward on the move axis.
    const glm::vec3 start = player->GetTransform()->position();
    engine::Input::SetAxisOverride("Vertical", 1.f);
    RunSeconds(1.f);
    engine::Input::ClearAxisOverride("Vertical");
    EXPECT_GT(glm::distance(player->GetTransform()->position(), start), 1.f);

    // The mouse turns the view and the character with it.
    const glm::vec3 facing = player->GetTransform()->forward();
    engine::Input::SetAxisOverride("Mouse X", 1.f);
    RunSeconds(0.5f);
    engine::Input::ClearAxisOverride("Mouse X");
    EXPECT_LT(glm::dot(facing, player->GetTransform()->forward()), 0.99f);

    // A box under the crosshair is shot with the starting pistol until it blows up.
    engine::GameObject* box = engine::GameObject::Find("WoodBox_1");
    ASSERT_NE(box, nullptr);
    engine::Ref<engine::GameObject> boxRef(box);
    engine::Transform* cam = scene->GetCamera()->CameraTransform();
    box->transform()->SetPosition(
        cam->position() +
        cam->forward() * (glm::distance(cam->position(), player->GetTransform()->position()) + 4.f));
    for (int i = 0; i < 60 * 10 && boxRef; ++i) RunFrames(1);
    EXPECT_FALSE(boxRef) << "the box was shot to pieces";
    EXPECT_LT(player->GetWeapon()->BulletCount(), player->GetWeapon()->Charger());
    EXPECT_EQ(scene->PlayingState(), PlayingState::GamePlaying);
}

TEST_F(BattleDirectStartTest, AStoryLevelPlaysAsTheLevelItsNameGives) {
    DynamicData* data = DynamicData::Instance();
    ASSERT_NE(data, nullptr);
    data->SelectLevel = 7;
    ASSERT_TRUE(engine::SceneManager::LoadSceneNow("Rotmarch_1_1"));
    RunFrames(1);
    EXPECT_EQ(data->gameMode(), GameMode::NORMAL);
    EXPECT_EQ(data->SelectLevel, 1);
    EXPECT_FALSE(data->teachFinished) << "a new progress still has the first level's tutorial ahead";

    // Once the menu has run, its choice of level stands.
    data->isInit = true;
    data->SelectLevel = 7;
    ASSERT_TRUE(engine::SceneManager::LoadSceneNow("Rotmarch_1_1"));
    RunFrames(1);
    EXPECT_EQ(data->SelectLevel, 7);
}

}  // namespace
