// Every level of the configuration, started as the level select starts it (the mode and the level
// in the run data, the loading scene, then the level) and played to its end by a scripted player
// with the level's recommended gun in hand, upgraded as far as the level select asks (its needed
// fire power, or the gun's best where that falls short): he walks the way on (through each wave's trigger, to
// the exit once it shows, to the zombies still asleep), aims at the nearest zombie up and about
// (at its head where the objective counts headshots) and is healed every frame, so what is tested
// is that each level can be played to its end, not his luck. A story, reward or defend level ends
// in a win (survival and defend levels when their clock runs out), an endless one in a cleared
// wave 1; no error is logged, and the payment and the story progress are in the save that a new
// process reads.
#include <gtest/gtest.h>
#include <algorithm>

#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "battle/GameScene.h"
#include "battle/Player.h"
#include "battle/Weapon.h"
#include "core/DynamicData.h"
#include "core/GameApp.h"
#include "core/GameMode.h"
#include "core/GameState.h"
#include "core/PhysicsLayer.h"
#include "enemies/Enemy.h"
#include "enemies/LevelCtrl.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "screens/UIEndlessAccount.h"
#include "screens/UIMgr.h"
#include "screens/UIPage.h"
#include "tests/support/LevelSupport.h"
#include "tests/support/ScriptedPlayer.h"

namespace {

using namespace Rotmarch;

std::vector<int> LevelIds() {
    std::vector<int> ids;
    for (int i = 1; i <= 30; ++i) ids.push_back(i);
    for (int i = 1001; i <= 1007; ++i) ids.push_back(i);
    for (int i : {2000, 2001, 3000, 3001, 3002, 3003}) ids.push_back(i);
    return ids;
}

class AllLevelsScenarioTest : public testsupport::StoryLevelTest, public ::testing::WithParamInterface<int> {
protected:
    // The level select's way in: the run data names the mode and the level, the loading scene
    // loads the level's scene.
    void StartAsTheLevelSelectDoes(int id) {
        const std::string failed = testsupport::StartAsTheLevelSelectDoes(id);
        ASSERT_EQ(failed, "") << Errors();
        TakeTheBattle();
    }

    UIEndlessAccount* Account() const {
        return dynamic_cast<UIEndlessAccount*>(UIMgr::Instance()->GetUI(UIPage::UIEndlessAccount));
    }
};

class AllLevelsListTest : public testsupport::GameTest {};

TEST_F(AllLevelsListTest, TheScenarioCoversEveryLevelOfTheConfiguration) {
    GameApp::GetInstance().Init();
    std::vector<int> ids;
    for (const LevelCfg* cfg : GameApp::GetInstance().GetGameConfig().GetLevelCfgs())
        ids.push_back(cfg->levelID);
    EXPECT_EQ(ids, LevelIds());
}

TEST_P(AllLevelsScenarioTest, PlayedToItsEnd) {
    const int id = GetParam();
    const auto started = std::chrono::steady_clock::now();
    engine::Debug::ClearCapture();
    StartAsTheLevelSelectDoes(id);
    if (HasFatalFailure()) return;
    GameState& state = GameApp::GetInstance().GetGameState();
    DynamicData* data = DynamicData::Instance();
    const int cashBefore = state.Cash();
    const GameMode mode = testsupport::ModeOfLevel(id);
    const bool endless = mode == GameMode::ENDLESS;
    const bool holds = ctrl->target == LevelTarget::SURVIVOR || ctrl->target == LevelTarget::DEFEND;
    ASSERT_EQ(ctrl->target == LevelTarget::ENDLESS, endless);
    testsupport::ScriptedPlayer scripted(*scene);

    int frames = 0;
    const int most = 60 * 300;
    for (; frames < most; ++frames) {
        if (endless ? Account() != nullptr : scene->PlayingState() != PlayingState::GamePlaying) break;
        scripted.Step();
        RunFrames(1);
    }
    Walk(0.f);
    if (scene->PlayingState() == PlayingState::GamePlaying && !Account()) {
        engine::vec3 goal{0};
        const bool has = scripted.NextGoal(goal);
        const engine::vec3 me = player->GetTransform()->position();
        std::printf("[ measure  ] level %d stopped at (%.1f, %.1f), going to %s(%.1f, %.1f), %d enemies up\n",
                    id, me.x, me.z, has ? "" : "nothing ", goal.x, goal.z,
                    static_cast<int>(scene->GetEnemies().size()));
        for (const auto& [name, e] : scene->GetEnemies())
            if (e)
                std::printf("[ measure  ]   %s at (%.1f, %.1f)%s, %.0f hp\n", name.c_str(),
                            e->GetPosition().x, e->GetPosition().z,
                            e->GetState() == Enemy::WAIT_STATE      ? " asleep"
                            : e->GetState() == Enemy::COMEOUT_STATE ? " coming out"
                                                                    : "",
                            e->HP());
        engine::RaycastHit hit;
        const engine::Transform* eye = Camera();
        const bool sees = engine::Physics::Raycast(engine::Ray{eye->position(), eye->forward()}, hit, 1000.f,
                                                   PhysicsLayer::AIM_MASK);
        std::printf("[ measure  ]   the crosshair rests on %s\n",
                    sees && hit.gameObject() ? hit.gameObject()->name().c_str() : "nothing");
        if (Weapon* gun = player->GetWeapon())
            std::printf("[ measure  ]   %s: %d in the magazine, %d in reserve%s, aimed %d\n",
                        gun->Name.c_str(), gun->BulletCount(), gun->Capacity(),
                        gun->IsReload ? ", reloading" : "", static_cast<int>(player->GetWeaponAimed()));
        const PlayerState* st = player->GetState();
        std::printf("[ measure  ]   the player is %s\n", st == Player::IDLE_STATE    ? "idle"
                                                         : st == Player::RUN_STATE   ? "running"
                                                         : st == Player::SHOOT_STATE ? "shooting"
                                                         : st == Player::RUNSHOOT_STATE
                                                             ? "running and shooting"
                                                         : st == Player::GOTHIT_STATE    ? "hit"
                                                         : st == Player::CHARGER_STATE   ? "reloading"
                                                         : st == Player::CHANGEGUN_STATE ? "changing guns"
                                                                                         : "down");
        if (auto* anim = player->GetTransform()->gameObject()->GetComponentInChildren<engine::Animator>(true))
            for (int layer = 0; layer < 2; ++layer) {
                const engine::AnimatorStateInfo info = anim->GetCurrentAnimatorStateInfo(layer);
                std::printf("[ measure  ]   his animator (layer %d) plays %s at %.2f\n", layer,
                            info.state ? info.name().c_str() : "nothing", info.normalizedTime);
            }
    }
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    Weapon* gun = player->GetWeapon();
    std::printf(
        "[ measure  ] level %d: %s after %d s of play, %d kills, %d headshots, fire power %d, %.1f s to "
        "run\n",
        id, scene->PlayingState() == PlayingState::GameWin || Account() ? "ended" : "not ended", frames / 60,
        data->KillNum(), data->HeadShotNum(), gun ? gun->FirePower() : 0, wall);
    if (endless) {
        ASSERT_NE(Account(), nullptr) << Errors();
        EXPECT_TRUE(Account()->isWin) << "wave 1 cleared";
        EXPECT_EQ(Account()->waveIndex, 1);
    } else {
        ASSERT_EQ(scene->PlayingState(), PlayingState::GameWin) << Errors();
        EXPECT_EQ(testsupport::CountScreens(UIPage::UIComplete), 1);
        if (holds) {
            EXPECT_GE(frames / 60, ctrl->targetNum) << "won when the clock ran out";
        }
        if (ctrl->target == LevelTarget::KILL_BOSS) {
            EXPECT_EQ(data->KillBoss(), ctrl->targetNum) << "won by the boss's death";
        }
    }
    RunFrames(2);
    EXPECT_EQ(Errors(), "");
    const int cash = state.Cash();
    EXPECT_GT(cash, cashBefore) << "paid";

    // A new process reads the payment and the progress from the save.
    RestartProcess();
    GameApp::GetInstance().Init();
    ASSERT_TRUE(GameApp::GetInstance().Load()) << "a save was written";
    GameState& again = GameApp::GetInstance().GetGameState();
    EXPECT_EQ(again.Cash(), cash);
    if (mode == GameMode::NORMAL) {
        const LevelCfg* done = again.GetLevelData(id);
        ASSERT_NE(done, nullptr);
        // With the last level open a win changes no level state, that level's own included.
        EXPECT_EQ(done->state, id < 30 ? LevelState::Complete : LevelState::Open);
        if (id < 30) {
            const LevelCfg* next = again.GetLevelData(id + 1);
            ASSERT_NE(next, nullptr);
            EXPECT_NE(next->state, LevelState::Lock);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(EveryLevel, AllLevelsScenarioTest, ::testing::ValuesIn(LevelIds()),
                         [](const ::testing::TestParamInfo<int>& p) {
                             return "Level" + std::to_string(p.param);
                         });

}  // namespace
