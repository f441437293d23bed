// The story levels as scenes: each loads cleanly into a battle with its level number, a nav mesh
// joining the start to the far end, its objective, its spawners bound to their triggers and to the
// objective, records that all name a place and a kind the level can spawn, and level 1's fence
// that the tutorial's end sinks. A wave that waits for the player waits on the way the level
// leads: the way from the start to the far end goes through its trigger and cannot go around it
// (or the player starts in it). The in-game banner and label say the level's own words.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "battle/GameScene.h"
#include "battle/Player.h"
#include "core/DynamicData.h"
#include "core/GameApp.h"
#include "core/GameConfig.h"
#include "enemies/BaseEnemySpawn.h"
#include "enemies/Enemy.h"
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
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/AABB.h"
#include "engine/physics/BoxCollider.h"
#include "engine/ui/Text.h"
#include "screens/UIInGame.h"
#include "screens/UIMgr.h"
#include "screens/UIPage.h"
#include "tests/support/GameTest.h"
#include "tests/support/LevelSupport.h"

namespace {

using namespace Rotmarch;

class StoryLevelContentTest : public testsupport::StoryLevelTest {
protected:
    // A wave's start trigger: the player starts in it, or the way from the start to the far end
    // runs through it and, across the field at the trigger, nothing walkable lies beside it.
    static void ExpectOnTheWay(const engine::BoxCollider& trigger, engine::vec3 start,
                               const engine::NavMeshPath& way) {
        const engine::AABB box = trigger.bounds();
        const engine::vec3 lo = box.min(), hi = box.max();
        auto inside = [&](engine::vec3 p) {
            return p.x >= lo.x && p.x <= hi.x && p.z >= lo.z && p.z <= hi.z;
        };
        if (inside(start)) return;
        bool through = false;
        for (size_t i = 1; i < way.corners.size() && !through; ++i)
            for (int k = 0; k <= 50 && !through; ++k)
                through = inside(glm::mix(way.corners[i - 1], way.corners[i], k / 50.f));
        EXPECT_TRUE(through) << "the way on does not go through the trigger";
        const float z = (lo.z + hi.z) / 2.f;
        for (float x = -20.f; x <= 20.f; x += 0.25f) {
            engine::NavMeshHit hit;
            if (!engine::NavMesh::SamplePosition({x, kFloor, z}, hit, 0.2f, engine::NavMesh::AllAreas))
                continue;
            EXPECT_TRUE(hit.position.x >= lo.x && hit.position.x <= hi.x)
                << "walkable beside the trigger at x " << hit.position.x << ", z " << z;
        }
    }

    static bool Spawnable(const BaseEnemySpawnInfo& r) {
        GameScene* scene = GameApp::GetInstance().GetGameScene();
        const int t = static_cast<int>(r.type);
        const bool pooled =
            t == 13 || ((t == 12 || (t >= 14 && t <= 24)) && scene->GetEnemyPool(r.type)->count() > 0);
        return r.trans && pooled && (t == 13 || BaseEnemySpawn::GetEnemy(r.type));
    }
};

TEST_F(StoryLevelContentTest, EachLevelLoadsIntoItsBattle) {
    enum class Exit { None, Hidden };  // Hidden: shown by the end of one of the waves
    struct Case {
        const char* scene;
        int index;
        LevelTarget target;
        int targetNum;
        int listedSpawners;
        Exit exit;
        engine::vec3 farEnd;  // a point the start must reach on the nav mesh
    };
    const Case cases[] = {
        {"Rotmarch_1_1", 1, LevelTarget::KILL_ENEMY, 9, 2, Exit::None, {0, kFloor, 24}},
        {"Rotmarch_1_2", 2, LevelTarget::KILL_ENEMY, 11, 3, Exit::Hidden, {0, kFloor, 36}},
        {"Rotmarch_1_3", 3, LevelTarget::SURVIVOR, 60, 0, Exit::None, {14, kFloor, 14}},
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

        ASSERT_TRUE(engine::NavMesh::hasData());
        const engine::vec3 start = engine::GameObject::Find("Respawn")->transform()->position();
        engine::NavMeshPath way;
        ASSERT_TRUE(engine::NavMesh::CalculatePath(start, c.farEnd, engine::NavMesh::AllAreas, way));
        EXPECT_EQ(way.status, engine::NavMeshPathStatus::PathComplete);

        // What the objective counts is what the spawners track.
        int tracked = 0;
        engine::GameObject* exitShownByAWave = nullptr;
        for (auto* w : engine::FindObjectsOfType<WaveEnemySpawnScript>()) {
            SCOPED_TRACE(w->gameObject()->name());
            ASSERT_TRUE(w->_colliderScript);
            EXPECT_EQ(w->_colliderScript->_scrpt.get(), w);
            auto* box = w->_colliderScript->GetComponent<engine::BoxCollider>();
            ASSERT_NE(box, nullptr);
            EXPECT_TRUE(box->isTrigger());
            ExpectOnTheWay(*box, start, way);
            for (const auto& s : w->waveEnd)
                if (s.obj && s.obj->GetComponent<HitScript>()) exitShownByAWave = s.obj.get();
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

        // An exit out in the open would win the level for a player who walks past every fight.
        EXPECT_EQ(engine::FindObjectOfType<HitScript>(), nullptr);
        if (c.exit == Exit::Hidden) {
            ASSERT_NE(exitShownByAWave, nullptr);
            EXPECT_FALSE(exitShownByAWave->activeSelf());
        } else {
            EXPECT_EQ(exitShownByAWave, nullptr);
        }
        EXPECT_GE(scene->GetWoodBoxes().size(), 5u);
        for (const auto& b : scene->GetWoodBoxes()) EXPECT_NE(b->GetComponent<WoodBoxScript>(), nullptr);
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

TEST_F(StoryLevelContentTest, LevelTwosExitShowsWhenItsLastWaveIsDeadAndThenWins) {
    EnterLevel(2);
    auto* last = engine::GameObject::Find("Wave_2")->GetComponent<WaveEnemySpawnScript>();
    ASSERT_NE(last, nullptr);
    engine::GameObject* exit = nullptr;
    for (const auto& s : last->waveEnd)
        if (s.obj && s.obj->GetComponent<HitScript>()) exit = s.obj.get();
    ASSERT_NE(exit, nullptr);
    RunSeconds(1.5f);
    TakeTheTrialGun();

    // The wave rises and dies (its extra spawns live on); only then is the exit there.
    last->CreateEnemy(0);
    for (int i = 0; i < 60 * 20 && !(last->allSpawned && last->enemys.empty()); ++i) {
        EXPECT_FALSE(exit->activeSelf());
        for (const auto& [name, e] : last->enemys)
            if (e) e->hp = 0.f;
        RunFrames(1);
    }
    ASSERT_TRUE(last->allSpawned && last->enemys.empty());
    RunFrames(1);
    EXPECT_TRUE(exit->activeSelf());
    ASSERT_EQ(scene->PlayingState(), PlayingState::GamePlaying);

    auto* nav = player->PlayerObject()->GetComponent<engine::NavMeshAgent>();
    ASSERT_NE(nav, nullptr);
    ASSERT_TRUE(nav->Warp(exit->transform()->position()));
    RunFrames(3);
    EXPECT_EQ(scene->PlayingState(), PlayingState::GameWin);
    EXPECT_EQ(testsupport::CountScreens(UIPage::UIComplete), 1);
}

TEST_F(StoryLevelContentTest, TheBannerAndTheLabelSayTheLevelsOwnWords) {
    // The banner is the objective's own text, from the scene's objective; the label is the
    // level's mission text from the configuration, which the scene's objective carries too.
    struct Case {
        int level;
        const char* banner;
        const char* label;
    };
    const Case cases[] = {
        {1, "Kill 9 zombies.", "沿小路穿过大门,消灭所有僵尸"},
        {2, "Kill 11 zombies.", "消灭街上的僵尸,冲到出口"},
        {3, "Hold for 60 seconds.", "守住黄线内的阵地,活下去"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        EnterLevel(c.level);
        auto* ui = dynamic_cast<UIInGame*>(UIMgr::Instance()->GetUI(UIPage::UIInGame));
        ASSERT_NE(ui, nullptr);
        ASSERT_TRUE(ui->rewardMissionDesc && ui->missionDesc);
        EXPECT_EQ(ui->rewardMissionDesc->text, c.banner);
        EXPECT_EQ(ui->missionDesc->text, c.label);
        EXPECT_EQ(ctrl->TargetDesc, c.label);
        const LevelCfg* cfg = GameApp::GetInstance().GetGameConfig().GetLevelCfg(c.level);
        ASSERT_NE(cfg, nullptr);
        EXPECT_EQ(cfg->mission, c.label);
    }
}

TEST_F(StoryLevelContentTest, LevelThreesWaveComesWithItsClockAndAPlayerWhoNeverFiresLoses) {
    EnterLevel(3);
    auto* wave = engine::GameObject::Find("Wave_1")->GetComponent<WaveEnemySpawnScript>();
    ASSERT_NE(wave, nullptr);
    EXPECT_TRUE(wave->recycleSpawn);
    NeverFire();

    // The player stands where the level puts him, in the square: the zombies rise at once.
    RunSeconds(3.f);
    EXPECT_FALSE(scene->GetSpawnedWaves().empty());
    EXPECT_FALSE(wave->enemys.empty());
    // The in-game screen starts the clock after its banner, and the wave goes on coming.
    RunSeconds(2.f);
    ASSERT_TRUE(ctrl->startMission);
    EXPECT_LT(ctrl->curNum, 60.f);
    EXPECT_GT(ctrl->curNum, 50.f);
    const int spawnedAtTheStart = wave->spawnIndex;
    RunSeconds(5.f);
    EXPECT_GT(wave->spawnIndex, spawnedAtTheStart);

    // Standing still and never firing does not see the clock out: the zombies kill him first.
    for (int i = 0; i < 60 * 70 && scene->PlayingState() == PlayingState::GamePlaying; ++i) RunFrames(1);
    ASSERT_EQ(scene->PlayingState(), PlayingState::GameLose);
    EXPECT_LE(player->GetHp(), 0.f);
    const float left = ctrl->curNum;
    EXPECT_GT(left, 0.f);
    std::printf("[ measure  ] level 3, a player who never fires: dead with %.1f s of the clock left\n", left);

    // The clock and the wave hold while the revive is offered.
    RunSeconds(5.f);
    EXPECT_FLOAT_EQ(ctrl->curNum, left);
    EXPECT_TRUE(wave->isPause);
    EXPECT_EQ(testsupport::CountScreens(UIPage::UIComplete), 0);
}

}  // namespace
