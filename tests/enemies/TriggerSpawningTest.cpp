// The older trigger spawning in its arena: the proximity trigger fires when the player comes near,
// its enemies join the registry and report their deaths, it refills while few are left and stops
// for good at its maximum; the spawn points' wave rule, the arena's wave wait and the skipped
// spawns.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/GameScene.h"
#include "battle/Player.h"
#include "battle/PlayingState.h"
#include "core/DamageProperty.h"
#include "core/GameApp.h"
#include "enemies/Enemy.h"
#include "enemies/TriggerSpawning.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMeshAgent.h"
#include "tests/support/GameTest.h"

namespace triggerspawning {
namespace {

using namespace Rotmarch;
using engine::vec3;

class TriggerSpawningTest : public testsupport::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        GameApp::GetInstance().StartUp();
        ASSERT_TRUE(engine::SceneManager::LoadSceneNow("TriggerSpawnArena"));
        RunFrames(3);
        scene = GameApp::GetInstance().GetGameScene();
        player = scene->GetPlayer();
        ASSERT_NE(player, nullptr);
        trigger = engine::FindObjectOfType<TriggerScript>();
        ASSERT_NE(trigger, nullptr);
    }

    void KillAll() {
        std::vector<std::shared_ptr<Enemy>> all;
        for (auto& [id, e] : scene->GetEnemies())
            if (e->GetState() != Enemy::DEAD_STATE) all.push_back(e);
        for (auto& e : all) {
            DamageProperty dp;
            dp.damage = 1e9f;
            e->OnHit(dp, WeaponType::HandGun);
        }
        RunFrames(5);
    }

    size_t Alive() const {
        size_t n = 0;
        for (auto& [id, e] : scene->GetEnemies()) n += e->GetState() != Enemy::DEAD_STATE;
        return n;
    }

    GameScene* scene = nullptr;
    Player* player = nullptr;
    TriggerScript* trigger = nullptr;
};

TEST_F(TriggerSpawningTest, FiresNearTheTriggerRefillsAsEnemiesDieAndStopsAtItsMaximum) {
    for (int i = 0; i < 600 && scene->PlayingState() != PlayingState::GamePlaying; ++i) RunFrames(1);
    ASSERT_EQ(scene->PlayingState(), PlayingState::GamePlaying);
    RunSeconds(1.5f);
    EXPECT_FALSE(trigger->triggered);  // 8 m away, radius 6
    EXPECT_TRUE(scene->GetEnemies().empty());
    EXPECT_FALSE(scene->TriggersAllMaxSpawned());

    // The player walks on the navigation mesh: its agent carries it.
    auto* agent = player->PlayerObject()->GetComponent<engine::NavMeshAgent>();
    ASSERT_NE(agent, nullptr);
    ASSERT_TRUE(agent->Warp(trigger->transform()->position() + vec3(0.f, 0.f, -3.f)));
    RunSeconds(1.1f);
    ASSERT_TRUE(trigger->triggered);
    EXPECT_EQ(trigger->spawnedNum, 3);
    EXPECT_EQ(Alive(), 3u);  // registered: the weapons and the wave wait see them
    for (auto& [id, e] : scene->GetEnemies()) EXPECT_TRUE(id.starts_with("E_")) << id;

    // Three alive is more than minEnemy 1: no refill yet.
    RunSeconds(2.f);
    EXPECT_EQ(trigger->spawnedNum, 3);
    // Each time they are killed the deaths come back to the trigger, which refills from its two
    // secondary points until 10 or more have been spawned.
    std::vector<int> spawned;
    for (int round = 0; round < 6 && !trigger->AlreadyMaxSpawned(); ++round) {
        KillAll();
        RunSeconds(1.1f);
        spawned.push_back(trigger->spawnedNum);
    }
    EXPECT_EQ(spawned, (std::vector<int>{5, 7, 9, 11, 11}));
    EXPECT_TRUE(trigger->AlreadyMaxSpawned());
    EXPECT_TRUE(scene->TriggersAllMaxSpawned());
    KillAll();
    RunSeconds(2.f);
    EXPECT_EQ(trigger->spawnedNum, 11);
}

TEST_F(TriggerSpawningTest, SpawnPointsWaveRuleAndSkippedTypes) {
    struct Case {
        int every, from, wave;
        bool spawns;
    } cases[] = {{1, 1, 1, true},  {2, 1, 3, false},  {2, 1, 4, true}, {0, 1, 4, false},
                 {-1, 1, 7, true}, {-1, 5, 4, false}, {3, 2, 6, true}};
    engine::GameObject* o = engine::GameObject::Create("Point");
    auto* p = o->AddComponent<EnemySpawnScript>();
    for (const Case& c : cases) {
        p->onlySpawnEvery = c.every;
        p->onlySpawnFromRound = c.from;
        EXPECT_EQ(p->SpawnsInWave(c.wave), c.spawns) << c.every << " " << c.from << " " << c.wave;
    }
    // A type the level has no enemy for is skipped with a line; a disabled point makes nothing.
    p->enemyType = EnemyType::E_ZOMBIE;
    EXPECT_EQ(p->Spawn(2), 0);
    EXPECT_TRUE(LogContains("type 0 skipped"));
    p->enemyType = EnemyType::E_NORMAL_1;
    p->disable = true;
    EXPECT_EQ(p->Spawn(1), 0);
    p->disable = false;
    EXPECT_EQ(p->Spawn(1), 1);
    EXPECT_EQ(scene->GetEnemies().size(), 1u);
}

TEST_F(TriggerSpawningTest, ArenaWaitsForItsWaveToThinOut) {
    std::vector<EnemySpawnScript*> points;
    engine::GameObject* arenaObj = engine::GameObject::Create("Arena");
    auto* arena = arenaObj->AddComponent<ArenaTriggerScript>();
    for (int i = 0; i < 5; ++i) {
        engine::GameObject* o = engine::GameObject::Create("ArenaPoint" + std::to_string(i));
        o->transform()->SetPosition(vec3(static_cast<float>(i) * 2.f - 4.f, 10000.1f, 14.f));
        auto* p = o->AddComponent<EnemySpawnScript>();
        arena->spawns.push_back(p);
        points.push_back(p);
    }
    RunSeconds(12.f, 0.05f);  // the first wave: one enemy per point, 1.9 s apart
    EXPECT_EQ(arena->WaveNum(), 1);
    EXPECT_EQ(Alive(), 5u);
    arena->waveStartTime = engine::Time::time() - 121.f;  // long ago
    RunSeconds(4.f, 0.05f);  // five left: the wave does not end, whatever the time
    EXPECT_EQ(arena->WaveNum(), 1);
    // Kill one: four left, and more than 120 s since the wave started.
    std::shared_ptr<Enemy> one = scene->GetEnemies().begin()->second;
    DamageProperty dp;
    dp.damage = 1e9f;
    one->OnHit(dp, WeaponType::HandGun);
    for (int i = 0; i < 400 && arena->WaveNum() == 1; ++i) RunFrames(1);
    EXPECT_EQ(arena->WaveNum(), 2);
    EXPECT_TRUE(LogContains("Wave 2"));
}

TEST_F(TriggerSpawningTest, ConfiguredArenaWithoutDoorsSpawnsNothing) {
    auto* a = engine::GameObject::Create("ConfigArena")->AddComponent<ArenaTriggerFromConfigScript>();
    a->doorCount = 2;  // a count without doors
    EXPECT_EQ(a->CreateEnemy(EnemyType::E_NORMAL_1, 1, 0, SpawnFromType::Door, nullptr), nullptr);
    EXPECT_TRUE(LogContains("no doors"));
    engine::GameObject* door = engine::GameObject::Create("Door");
    door->transform()->SetPosition(vec3(3.f, 10000.1f, 5.f));
    a->doors.push_back(door->transform());
    a->doorCount = 1;
    engine::GameObject* e = a->CreateEnemy(EnemyType::E_NORMAL_1, 1, 0, SpawnFromType::Door, nullptr);
    ASSERT_NE(e, nullptr);
    EXPECT_TRUE(e->name().starts_with("E_"));
    EXPECT_EQ(e->transform()->position(), door->transform()->position());
}

}  // namespace
}  // namespace triggerspawning
