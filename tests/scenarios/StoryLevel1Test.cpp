// Story level 1 played headless as a player would: chosen from the menu the way the level select
// does it, entered through the loading scene, then walked and aimed with the keyboard and mouse
// axes until the objective is met (a win, paid once) or until the zombies kill the player (the
// revive offer, the waves paused and the zombies stopped). A new player learns here, so the level
// is measured too: one who stands and fights back lives through the zombies on the path, and
// three zombies hitting one who does nothing take seconds, not a moment.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "battle/BaseCameraScript.h"
#include "battle/GameScene.h"
#include "battle/Player.h"
#include "battle/Weapon.h"
#include "core/DynamicData.h"
#include "core/GameApp.h"
#include "core/GameMode.h"
#include "core/GameState.h"
#include "enemies/BaseEnemySpawn.h"
#include "enemies/Enemy.h"
#include "enemies/LevelCtrl.h"
#include "enemies/SceneEnemySpawnScript.h"
#include "enemies/WaveEnemySpawnScript.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "screens/FadeAnimationScript.h"
#include "screens/UIMgr.h"
#include "screens/UIPage.h"
#include "tests/support/GameTest.h"
#include "tests/support/LevelSupport.h"

using namespace Rotmarch;

namespace {

class StoryLevel1Test : public testsupport::StoryLevelTest {
protected:
    // The menu, then the level select's start: level and mode chosen, the fade to black, the
    // target stored and "loading" loaded; the loading scene then loads the level.
    void EnterLevelOneFromTheMenu() {
        ASSERT_TRUE(engine::SceneManager::LoadSceneNow("Main"));
        RunFrames(2);
        DynamicData* data = DynamicData::Instance();
        ASSERT_NE(data, nullptr);
        data->teachFinished = true;  // played before: no tutorial holding the player back
        data->SelectLevel = 1;
        data->SetGameMode(GameMode::NORMAL);
        UIMgr::Instance()->SetUIEnable(false);
        FadeAnimationScript* fader = FadeAnimationScript::GetInstance();
        ASSERT_NE(fader, nullptr);
        fader->FadeInBlack([data] {
            data->targetScene = "Rotmarch_1_" + std::to_string(data->SelectLevel);
            engine::SceneManager::LoadScene("loading");
            data->levelStartTime = engine::Time::time();
        });
        bool sawLoading = false;
        for (int i = 0; i < 60 * 8 && engine::SceneManager::activeSceneName() != "Rotmarch_1_1"; ++i) {
            RunFrames(1);
            sawLoading |= engine::SceneManager::activeSceneName() == "loading";
        }
        ASSERT_TRUE(sawLoading);
        ASSERT_EQ(engine::SceneManager::activeSceneName(), "Rotmarch_1_1");
        RunFrames(2);
        TakeTheBattle();
        EXPECT_EQ(scene->GetSceneIndex(), 1);
        wave = engine::GameObject::Find("Wave_1")->GetComponent<WaveEnemySpawnScript>();
        ASSERT_NE(wave, nullptr);
        // Whatever the menu left on screen, the level starts with no result.
        ASSERT_EQ(testsupport::CountScreens(UIPage::UIComplete), 0);
    }

    WaveEnemySpawnScript* wave = nullptr;
};

TEST_F(StoryLevel1Test, PlayedToTheWin) {
    GameApp::GetInstance().Init();
    EnterLevelOneFromTheMenu();
    DynamicData* data = DynamicData::Instance();
    GameState& progress = GameApp::GetInstance().GetGameState();
    const int cashBefore = progress.GetCash();
    EXPECT_EQ(ctrl->target, LevelTarget::KILL_ENEMY);
    const int goal = ctrl->targetNum;
    ASSERT_GT(goal, 0);

    // The route: out of the start pen once the fence is down, through the wave's trigger, on to
    // the far end, and back down the middle.
    const std::vector<engine::vec3> route = {{0, kFloor, -12}, {0, kFloor, 0},  {0, kFloor, 8},
                                             {-6, kFloor, 18}, {6, kFloor, 20}, {0, kFloor, -8}};
    size_t leg = 0;
    int frames = 0;
    const int limit = 60 * 240;
    for (; frames < limit && scene->PlayingState() == PlayingState::GamePlaying; ++frames) {
        const engine::vec3 me = player->GetTransform()->position();
        if (auto target = NearestLiving(16.f)) {
            const engine::vec3 at = target->GetPosition();
            AimAt(at + engine::vec3(0, 1.2f, 0));
            // Keep a few steps away from what chases the player.
            const float dist = glm::distance(at, me);
            Walk(dist < 3.5f ? -1.f : 0.f);
        } else {
            engine::vec3 goalPoint = route[leg];
            if (glm::distance(engine::vec2(me.x, me.z), engine::vec2(goalPoint.x, goalPoint.z)) < 1.5f)
                leg = (leg + 1) % route.size();
            goalPoint = route[leg];
            const float left = AimAt(goalPoint + engine::vec3(0, 1.6f, 0));
            Walk(left < 25.f ? 1.f : 0.f);
        }
        RunFrames(1);
        ASSERT_GT(player->GetHp(), 0.f) << "the player died after " << data->KillNum() << " kills";
    }
    Walk(0.f);
    ASSERT_EQ(scene->PlayingState(), PlayingState::GameWin)
        << "after " << frames / 60 << " s with " << data->KillNum() << " kills\n"
        << Errors();
    EXPECT_GE(data->KillNum(), goal);
    EXPECT_GE(scene->Killed(), goal);
    EXPECT_TRUE(ctrl->won());
    EXPECT_EQ(testsupport::CountScreens(UIPage::UIComplete), 1);

    // Play goes on behind the result a little: nothing wins or pays a second time.
    const int cashAtWin = progress.GetCash();
    EXPECT_GT(cashAtWin, cashBefore) << "the result screen pays the level";
    RunSeconds(3.f);
    for (const auto& [name, e] : scene->GetEnemies())
        if (e && e->GetState() != Enemy::DEAD_STATE) e->hp = 0.f;
    RunSeconds(1.f);
    EXPECT_EQ(testsupport::CountScreens(UIPage::UIComplete), 1);
    EXPECT_EQ(scene->PlayingState(), PlayingState::GameWin);
    EXPECT_EQ(progress.GetCash(), cashAtWin);
    EXPECT_EQ(ErrorCount(), 0) << Errors();
}

TEST_F(StoryLevel1Test, ThePlayerDiesAndTheLevelHoldsStill) {
    GameApp::GetInstance().Init();
    EnterLevelOneFromTheMenu();

    // Out of the pen, up the path and into the gate, where the wave starts, looking at the sky:
    // nothing gets shot.
    bool inWave = false;
    for (int i = 0; i < 60 * 60 && player->GetHp() > 0.f; ++i) {
        const engine::vec3 me = player->GetTransform()->position();
        if (!inWave && me.z < 8.f) {
            const float left = AimAt({0, kFloor + 1.6f, 12});
            Walk(left < 25.f ? 1.f : 0.f);
        } else {
            inWave = true;
            Walk(0.f);
            AimAt(me + engine::vec3(0, 40, 5));
        }
        RunFrames(1);
    }
    Walk(0.f);
    ASSERT_TRUE(inWave);
    ASSERT_LE(player->GetHp(), 0.f) << "the zombies did not kill the player";
    RunFrames(1);
    EXPECT_EQ(scene->PlayingState(), PlayingState::GameLose);
    EXPECT_NE(UIMgr::Instance()->GetUI(UIPage::UIRevive), nullptr);
    EXPECT_FALSE(ctrl->canCountTime);
    EXPECT_TRUE(wave->isPause);

    // Everything holds: no new zombies, none of the chasers moves on, nothing is won.
    const size_t registered = scene->GetEnemies().size();
    const int spawnIndex = wave->spawnIndex;
    std::vector<std::pair<std::shared_ptr<Enemy>, engine::vec3>> stopped;
    for (const auto& [name, e] : scene->GetEnemies())
        if (e && e->GetState() == Enemy::STOP_STATE) stopped.emplace_back(e, e->GetPosition());
    EXPECT_FALSE(stopped.empty());
    for (const auto& [name, e] : scene->GetEnemies())
        if (e) {
            EXPECT_NE(e->GetState(), Enemy::CATCHING_STATE) << name;
            EXPECT_NE(e->GetState(), Enemy::ATTACK_STATE) << name;
        }
    RunSeconds(5.f);
    EXPECT_EQ(wave->spawnIndex, spawnIndex);
    EXPECT_LE(scene->GetEnemies().size(), registered);
    for (const auto& [e, at] : stopped) EXPECT_LT(glm::distance(e->GetPosition(), at), 0.05f) << e->Name();
    EXPECT_EQ(testsupport::CountScreens(UIPage::UIComplete), 0);
    EXPECT_EQ(scene->PlayingState(), PlayingState::GameLose);
}

TEST_F(StoryLevel1Test, AStandingPlayerWhoFightsBackLivesThroughTheZombiesOnThePath) {
    GameApp::GetInstance().Init();
    EnterLevelOneFromTheMenu();
    DynamicData* data = DynamicData::Instance();
    auto* placed = engine::GameObject::Find("SceneEnemySpawn")->GetComponent<SceneEnemySpawnScript>();
    ASSERT_NE(placed, nullptr);
    const int onThePath = static_cast<int>(placed->infos.size());
    ASSERT_GT(onThePath, 0);

    // Up the path; whenever a zombie is up, stand still and let the crosshair find it. The walk
    // ends short of the gate, where the wave would start.
    float lowest = player->GetHp();
    int fights = 0;
    bool fighting = false;
    for (int i = 0; i < 60 * 120 && data->KillNum() < onThePath && player->GetHp() > 0.f; ++i) {
        if (auto target = NearestLiving(20.f)) {
            fights += fighting ? 0 : 1;
            fighting = true;
            Walk(0.f);
            AimAt(AimPoint(*target), kNewPlayerTurn);
        } else {
            fighting = false;
            if (WalkTo({0, kFloor, 4})) Walk(0.f);
        }
        RunFrames(1);
        lowest = std::min(lowest, player->GetHp());
    }
    Walk(0.f);
    EXPECT_GT(player->GetHp(), 0.f) << "after " << data->KillNum() << " kills";
    EXPECT_EQ(data->KillNum(), onThePath);
    EXPECT_GE(fights, 2) << "the zombies on the path come one fight at a time";
    EXPECT_TRUE(wave->enemys.empty()) << "the wave waits at the gate";
    // Enough left for the wave beyond the gate.
    EXPECT_GE(lowest, 0.5f * player->GetMaxHp());
    std::printf("[ measure  ] the zombies on the path: %d kills in %d fights, lowest hp %.0f of %.0f\n",
                data->KillNum(), fights, lowest, player->GetMaxHp());
}

TEST_F(StoryLevel1Test, ThreeZombiesHittingAPassivePlayerTakeSeconds) {
    GameApp::GetInstance().Init();
    EnterLevelOneFromTheMenu();
    NeverFire();
    // Three of level 1's zombies right beside the player, chasing at once, as a spawner makes them.
    auto* spawner = engine::GameObject::Create("TestSpawner")->AddComponent<BaseEnemySpawn>();
    const engine::vec3 at = player->GetTransform()->position();
    for (int i = 0; i < 3; ++i) {
        engine::GameObject* point = engine::GameObject::Create("TestSpawnPoint");
        point->transform()->SetPosition(at + engine::vec3(-1.5f + 1.5f * static_cast<float>(i), 0, 2.f));
        BaseEnemySpawnInfo info(point->transform(), "E_NORMAL_1", 1, 0, 0);
        ASSERT_NE(spawner->SpawnEnemy(info, Enemy::CATCHING_STATE, 0), nullptr);
    }
    const float start = engine::Time::time();
    float firstHit = -1.f;
    for (int i = 0; i < 60 * 60 && player->GetHp() > 0.f; ++i) {
        RunFrames(1);
        if (firstHit < 0.f && player->GetHp() < player->GetMaxHp()) firstHit = engine::Time::time() - start;
    }
    ASSERT_LE(player->GetHp(), 0.f) << "three zombies beside a player who does nothing kill him";
    const float took = engine::Time::time() - start;
    std::printf("[ measure  ] three zombies: first hit after %.2f s, %.0f hp gone after %.2f s\n", firstHit,
                player->GetMaxHp(), took);
    // Long enough for a new player to see the hit points go and do something about it.
    EXPECT_GE(took, 8.f);
    EXPECT_LE(took, 20.f);
    EXPECT_EQ(scene->PlayingState(), PlayingState::GameLose);
}

}  // namespace
