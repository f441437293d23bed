// The story levels as scenes: each loads cleanly into a battle with its level number, a nav mesh
// joining the start to the far end, its objective, its spawners bound to their triggers and to the
// objective, records that all name a place and a kind the level can spawn, and level 1's fence
// that the tutorial's end sinks.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/GameScene.h"
#include "battle/Player.h"
#include "core/DynamicData.h"
#include "core/GameApp.h"
#include "enemies/BaseEnemySpawn.h"
#include "enemies/EnemySpawnCollider.h"
#include "enemies/HitScript.h"
#include "enemies/LevelCtrl.h"
#include "enemies/SceneEnemySpawnScript.h"
#include "enemies/WaveEnemySpawnScript.h"
#include "enemies/WoodBoxScript.h"
#include "engine/anim/Animation.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/nav/NavMesh.h"
#include "engine/physics/BoxCollider.h"
#include "tests/support/GameTest.h"

namespace {

using namespace Rotmarch;

constexpr float kFloor = 10000.1f;

class StoryLevelContentTest : public testsupport::GameTest {
protected:
    static std::string Errors() {
        std::string out;
        for (const auto& e : engine::Debug::Captured())
            if (e.level >= engine::LogLevel::Error) out += e.text + "\n";
        return out;
    }
    static bool Spawnable(const BaseEnemySpawnInfo& r) {
        GameScene* scene = GameApp::GetInstance().GetGameScene();
        const int t = static_cast<int>(r.type);
        const bool pooled = t == 13 || (t >= 14 && t <= 24 && scene->GetEnemyPool(r.type)->count() > 0);
        return r.trans && pooled && (t == 13 || BaseEnemySpawn::GetEnemy(r.type));
    }
};

TEST_F(StoryLevelContentTest, EachLevelLoadsIntoItsBattle) {
    struct Case {
        const char* scene;
        int index;
        LevelTarget target;
        int targetNum;
        int listedSpawners;
        bool exit;
        engine::vec3 farEnd;  // a point the start must reach on the nav mesh
    };
    const Case cases[] = {
        {"Rotmarch_1_1", 1, LevelTarget::KILL_ENEMY, 9, 2, false, {0, kFloor, 24}},
        {"Rotmarch_1_2", 2, LevelTarget::KILL_ENEMY, 11, 3, true, {0, kFloor, 36}},
        {"Rotmarch_1_3", 3, LevelTarget::SURVIVOR, 60, 0, false, {14, kFloor, 14}},
    };
    GameApp::GetInstance().Init();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scene);
        engine::Debug::ClearCapture();
        ASSERT_TRUE(engine::SceneManager::LoadSceneNow(c.scene));
        RunFrames(3);
        EXPECT_EQ(ErrorCount(), 0) << Errors();
        GameScene* scene = GameApp::GetInstance().GetGameScene();
        ASSERT_NE(scene, nullptr);
        EXPECT_EQ(scene->GetSceneIndex(), c.index);
        ASSERT_NE(scene->GetPlayer(), nullptr);

        LevelCtrl* ctrl = scene->GetLevelCtrl();
        ASSERT_NE(ctrl, nullptr);
        EXPECT_EQ(ctrl->target, c.target);
        EXPECT_EQ(ctrl->targetNum, c.targetNum);
        EXPECT_EQ(static_cast<int>(ctrl->enemySpawn.size()), c.listedSpawners);
        for (const auto& s : ctrl->enemySpawn) {
            ASSERT_TRUE(s);
            EXPECT_TRUE(s->allEnemyDie) << s->gameObject()->name() << " reports to the objective";
        }

        // What the objective counts is what the spawners track.
        int tracked = 0;
        for (auto* w : engine::FindObjectsOfType<WaveEnemySpawnScript>()) {
            SCOPED_TRACE(w->gameObject()->name());
            ASSERT_TRUE(w->_colliderScript);
            EXPECT_EQ(w->_colliderScript->_scrpt.get(), w);
            auto* box = w->_colliderScript->GetComponent<engine::BoxCollider>();
            ASSERT_NE(box, nullptr);
            EXPECT_TRUE(box->isTrigger());
            EXPECT_TRUE(w->startEffect);
            tracked += static_cast<int>(w->infos.size());
            for (const auto& r : w->infos) {
                EXPECT_TRUE(Spawnable(r)) << static_cast<int>(r.type);
                if (r.startAniID == 4) {
                    ASSERT_FALSE(r.pathPoints.empty());
                    for (const auto& p : r.pathPoints) EXPECT_TRUE(p);
                }
                for (const auto& extra : r.addSpawn) EXPECT_TRUE(Spawnable(extra));
            }
        }
        for (auto* s : engine::FindObjectsOfType<SceneEnemySpawnScript>()) {
            tracked += static_cast<int>(s->infos.size());
            for (const auto& r : s->infos) {
                EXPECT_TRUE(Spawnable(r));
                EXPECT_GT(r.wakeupRadius, 0.f);
            }
        }
        if (c.target == LevelTarget::KILL_ENEMY) {
            EXPECT_EQ(tracked, c.targetNum);
        }

        EXPECT_EQ(engine::FindObjectOfType<HitScript>() != nullptr, c.exit);
        EXPECT_GE(scene->GetWoodBoxes().size(), 5u);
        for (const auto& b : scene->GetWoodBoxes()) EXPECT_NE(b->GetComponent<WoodBoxScript>(), nullptr);

        ASSERT_TRUE(engine::NavMesh::hasData());
        engine::NavMeshPath path;
        const engine::vec3 start = engine::GameObject::Find("Respawn")->transform()->position();
        ASSERT_TRUE(engine::NavMesh::CalculatePath(start, c.farEnd, engine::NavMesh::AllAreas, path));
        EXPECT_EQ(path.status, engine::NavMeshPathStatus::PathComplete);
    }
}

TEST_F(StoryLevelContentTest, LevelOneFenceIsTheTutorialObjectAndSinks) {
    GameApp::GetInstance().Init();
    ASSERT_TRUE(engine::SceneManager::LoadSceneNow("Rotmarch_1_1"));
    RunFrames(2);
    LevelCtrl* ctrl = GameApp::GetInstance().GetGameScene()->GetLevelCtrl();
    ASSERT_NE(ctrl, nullptr);
    ASSERT_TRUE(ctrl->teachObject);
    auto* anim = ctrl->teachObject->GetComponent<engine::Animation>();
    ASSERT_NE(anim, nullptr);
    engine::GameObject* bars = engine::GameObject::Find("Mod_zhalan/Bars");
    ASSERT_NE(bars, nullptr);
    const float top = bars->transform()->position().y;
    ASSERT_TRUE(anim->Play("Mod_zhalan0"));
    RunSeconds(2.f);
    EXPECT_LT(bars->transform()->position().y, top - 2.f);
}

TEST_F(StoryLevelContentTest, LevelThreeCountsDownOnceThePlayerHoldsTheSquareAndFreezesAtHisDeath) {
    GameApp::GetInstance().Init();
    // As the menu leaves it for a player past the tutorial.
    DynamicData* data = DynamicData::Instance();
    data->isInit = true;
    data->teachFinished = true;
    data->SelectLevel = 3;
    ASSERT_TRUE(engine::SceneManager::LoadSceneNow("Rotmarch_1_3"));
    RunFrames(2);
    GameScene* scene = GameApp::GetInstance().GetGameScene();
    ASSERT_NE(scene, nullptr);
    LevelCtrl* ctrl = scene->GetLevelCtrl();
    auto* wave = engine::GameObject::Find("Wave_1")->GetComponent<WaveEnemySpawnScript>();
    ASSERT_TRUE(ctrl && wave);
    EXPECT_TRUE(wave->recycleSpawn);

    // The player steps north into the square: the wave starts.
    engine::Input::SetAxisOverride("Vertical", 1.f);
    RunSeconds(2.f);
    engine::Input::ClearAxisOverride("Vertical");
    EXPECT_FALSE(scene->GetSpawnedWaves().empty());
    // The in-game screen starts the objective after its banner.
    RunSeconds(3.f);
    ASSERT_TRUE(ctrl->startMission);
    EXPECT_LT(ctrl->curNum, 60.f);
    EXPECT_GT(ctrl->curNum, 50.f);
    EXPECT_FALSE(wave->enemys.empty());

    Player* player = scene->GetPlayer();
    player->OnHit(player->GetMaxHp() + 1.f);
    RunFrames(1);
    ASSERT_EQ(scene->PlayingState(), PlayingState::GameLose);
    const float left = ctrl->curNum;
    RunSeconds(5.f);
    EXPECT_FLOAT_EQ(ctrl->curNum, left);
    EXPECT_TRUE(wave->isPause);
}

}  // namespace
