// The enemy model: hit points from the level table, hits and headshots, rage, the death report,
// the dead body's removal, the fall kill, the radar blips and what a recycled object is reset to.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "battle/BuffType.h"
#include "core/PhysicsLayer.h"
#include "engine/core/Debug.h"
#include "engine/nav/NavMeshAgent.h"
#include "tests/support/EnemySupport.h"

using namespace Rotmarch;
using testsupport::EnemyTest;

namespace {

engine::Color MainColor(engine::GameObject* root, const char* part) {
    return root->transform()
        ->Find(std::string("Model/") + part)
        ->gameObject()
        ->GetComponent<engine::MeshRenderer>()
        ->material()
        ->GetColor("_MainColor");
}

}  // namespace

// Level row x 1.07^wave; the other modes read the row below the highest open story level; the
// endless mode reads row 1; levels are clamped to the table.
TEST_F(EnemyTest, HitPointsFollowTheLevelTable) {
    MakeBareScene();
    struct Case {
        const char* what;
        EnemyType type;
        int selectLevel;
        GameMode mode;
        int maxOpenLevel;
        int wave;
        float expected;
    };
    const float wave3 = 1.07f * 1.07f * 1.07f;
    const std::vector<Case> cases = {
        {"ordinary variant takes the E_NORMAL column", EnemyType::E_NORMAL_3, 7, GameMode::NORMAL, 1, 0, 89},
        {"own column", EnemyType::E_NV, 7, GameMode::NORMAL, 1, 0, 71},
        {"dog, level 4", EnemyType::E_DOG, 4, GameMode::NORMAL, 1, 0, 33},
        {"defend level with only level 1 open clamps to 1", EnemyType::E_PAPA, 3000, GameMode::DEFEND, 1, 0,
         150},
        {"reward level: row below the highest open", EnemyType::E_NORMAL_1, 1001, GameMode::REWARD, 5, 0, 67},
        {"endless wave 3 from row 1", EnemyType::E_NORMAL_2, 2000, GameMode::ENDLESS, 5, 3, 50 * wave3},
        {"endless ignores the selected story row", EnemyType::E_THROW, 7, GameMode::ENDLESS, 1, 0, 60},
        {"beyond the table clamps to 30", EnemyType::E_ZIBAO, 40, GameMode::NORMAL, 1, 0, 476},
        {"story level with a wave count", EnemyType::E_GUNZI, 2, GameMode::NORMAL, 1, 2, 220 * 1.07f * 1.07f},
    };
    int n = 0;
    // Levels only ever open, so the cases go from fewer open levels to more.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameState& gs = GameApp::GetInstance().GetGameState();
        for (int id = 2; id <= c.maxOpenLevel; ++id) gs.UnlockLevel(id);
        ASSERT_GE(gs.GetMaxLevelID(), c.maxOpenLevel);
        data->SelectLevel = c.selectLevel;
        data->SetGameMode(c.mode);
        auto e = Spawn(MakeEnemyObject(engine::Str("E_", ++n)), Enemy::IDLE_STATE, c.type, c.wave);
        EXPECT_NEAR(e->HP(), c.expected, 1e-3f);
        EXPECT_EQ(e->MaxHp, e->HP());
        EXPECT_EQ(e->preHp, e->HP());
    }
}

// Only the hit that takes the enemy from alive to dead is a headshot; the kill is counted once.
TEST_F(EnemyTest, KillingHeadshotCountsOneHeadshotAndOneKill) {
    GameScene* s = MakeBareScene();  // no hit-blood pool: every hit gets no blood object
    engine::GameObject* obj = MakeEnemyObject("E_1");
    auto e = Spawn(obj, Enemy::CATCHING_STATE);  // 50 hp at level 1
    std::vector<std::string> reports;
    e->SetDieCallBack([&](const std::string& name) { reports.push_back(name); });
    engine::GameObject* head = e->headObject.get();
    engine::GameObject* headBox = e->headCollider->gameObject();
    EXPECT_EQ(headBox->name(), "E_1");  // a head hit maps to the enemy by name

    auto dp = Damage(10);
    e->OnHeadShoot(dp, WeaponType::AssaultRifle, e->GetPosition());  // 50 -> 30
    EXPECT_FLOAT_EQ(e->HP(), 30);
    EXPECT_EQ(data->HeadShotNum(), 0);
    EXPECT_TRUE(head->activeSelf());

    dp = Damage(15);  // h - 2d == 0 kills
    e->OnHeadShoot(dp, WeaponType::AssaultRifle, e->GetPosition());
    EXPECT_EQ(data->HeadShotNum(), 1);
    EXPECT_EQ(data->KillNum(), 1);
    EXPECT_EQ(e->GetState(), Enemy::DEAD_STATE);
    EXPECT_FALSE(head->activeSelf());
    EXPECT_FALSE(headBox->activeSelf());

    // More shots on the body (a blast reaches dead bodies) count nothing more.
    e->OnHeadShoot(dp, WeaponType::NoGun, e->GetPosition());
    e->OnHit(dp, WeaponType::NoGun);
    StepEnemy(*e, 3);
    EXPECT_EQ(data->HeadShotNum(), 1);
    EXPECT_EQ(data->KillNum(), 1);
    EXPECT_EQ(e->deaths, 1);
    EXPECT_EQ(s->Killed(), 1);
    EXPECT_EQ(reports, std::vector<std::string>{"E_1"});
}

// A death scores once (wave bonus, score buff), counts, reports and lays the body down; the body
// stays in the registry 3 seconds and then goes back to its pool.
TEST_F(EnemyTest, DeathScoresReportsAndTheBodyLeavesAfterThreeSeconds) {
    GameScene* s = MakeScene();
    ASSERT_NE(s->GetPlayer(), nullptr);
    struct Case {
        int wave;
        BuffType buff;
        int expected;
    };
    const std::vector<Case> cases = {
        {0, BuffType::NONE, 100}, {3, BuffType::NONE, 250}, {3, BuffType::SCORE, 2500}};
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(engine::Str("wave ", c.wave, " buff ", static_cast<int>(c.buff)));
        s->GetPlayer()->playerBuff = c.buff;
        s->ResetWaveScore();
        const int killedBefore = s->Killed();
        const int enemyNumBefore = s->EnemyNum();
        const std::string name = engine::Str("E_", ++n);
        engine::GameObject* obj = MakeEnemyObject(name);
        obj->transform()->SetPosition(s->GetPlayer()->GetTransform()->position() + engine::vec3(0, 0, 30));
        auto e = Spawn(obj, Enemy::IDLE_STATE, EnemyType::E_NORMAL_1, c.wave);
        int reports = 0;
        e->SetDieCallBack([&](const std::string& r) { reports += r == name; });
        auto dp = Damage(1e6f);
        e->OnHit(dp, WeaponType::ShotGun);
        EXPECT_EQ(e->GetState(), Enemy::DEAD_STATE);
        EXPECT_EQ(s->GetWaveScore(), c.expected);
        EXPECT_EQ(s->Killed(), killedBefore + 1);
        EXPECT_EQ(s->EnemyNum(), enemyNumBefore - 1);
        EXPECT_EQ(reports, 1);
        EXPECT_EQ(obj->layer(), PhysicsLayer::DEADBODY);
        EXPECT_NEAR(e->deadPosition.y, 10000.119f, 1e-3f);

        StepEnemy(*e, 2);
        RunSeconds(2.8f);
        StepEnemy(*e);
        EXPECT_TRUE(s->GetEnemies().count(name));
        EXPECT_TRUE(obj->activeSelf());
        RunSeconds(0.3f);
        StepEnemy(*e);
        EXPECT_FALSE(s->GetEnemies().count(name));
        EXPECT_FALSE(obj->activeSelf());
        EXPECT_EQ(e->deaths, 1);
        EXPECT_EQ(reports, 1);
        EXPECT_EQ(s->GetWaveScore(), c.expected);
    }
    EXPECT_EQ(data->KillNum(), 3);
}

// Rage: a threshold of 1 rages from the start; a hit that crosses the threshold rages with the
// given chance; a hit below it does not; a raging enemy never flinches.
TEST_F(EnemyTest, RageAtTheThresholdTurnsRedAndFast) {
    MakeBareScene();
    int n = 0;
    auto make = [&](float percent, float chance) {
        engine::GameObject* obj = MakeEnemyObject(engine::Str("E_", ++n));
        obj->AddComponent<engine::NavMeshAgent>();
        return Spawn(obj, Enemy::IDLE_STATE, EnemyType::E_NORMAL_1, 0, percent, chance);  // 50 hp
    };

    auto born = make(1.f, 0.f);
    EXPECT_TRUE(born->IsAngery());
    EXPECT_EQ(MainColor(born->GetObject(), "Body"), engine::Color::Red());
    EXPECT_EQ(MainColor(born->GetObject(), "Arms"), engine::Color::Red());
    EXPECT_FLOAT_EQ(born->RunSpeed(), 5);
    EXPECT_FLOAT_EQ(born->AniSpeed(), 1.5f);
    EXPECT_FLOAT_EQ(born->nav->speed, 5);

    auto calm = make(0.5f, 1.f);
    EXPECT_FALSE(calm->IsAngery());
    EXPECT_EQ(MainColor(calm->GetObject(), "Body"), engine::Color::White());
    EXPECT_FLOAT_EQ(calm->nav->speed, 2);
    auto dp = Damage(20);
    calm->OnHit(dp, WeaponType::AssaultRifle);  // 100 % -> 60 %: above the threshold, a flinch
    EXPECT_FALSE(calm->IsAngery());
    EXPECT_EQ(calm->GetState(), Enemy::GOTHIT_STATE);
    dp = Damage(10);
    calm->OnHit(dp, WeaponType::AssaultRifle);  // 60 % -> 40 %: rage
    EXPECT_TRUE(calm->IsAngery());
    EXPECT_EQ(calm->GetState(), Enemy::ANGERY_STATE);
    EXPECT_EQ(MainColor(calm->GetObject(), "Body"), engine::Color::Red());
    EXPECT_FLOAT_EQ(calm->nav->speed, 5);
    EXPECT_TRUE(calm->animator->GetBool("Angery"));
    EXPECT_FALSE(calm->GetAnimationEnds(E_ANIMATION::ANGERY));
    // The rage animation ends: idle, then the chase; further hits neither flinch nor re-rage.
    calm->SetAnimationEnd(E_ANIMATION::ANGERY);
    StepEnemy(*calm);
    EXPECT_EQ(calm->GetState(), Enemy::CATCHING_STATE);
    dp = Damage(5);
    calm->OnHit(dp, WeaponType::AssaultRifle);
    EXPECT_EQ(calm->GetState(), Enemy::CATCHING_STATE);
    EXPECT_TRUE(calm->GetAnimationEnds(E_ANIMATION::ANGERY));

    auto lucky = make(0.5f, 0.f);  // chance 0: crossing the threshold only flinches
    dp = Damage(30);
    lucky->OnHit(dp, WeaponType::AssaultRifle);
    EXPECT_FALSE(lucky->IsAngery());
    EXPECT_EQ(lucky->GetState(), Enemy::GOTHIT_STATE);
}

// An enemy that falls out of the play field dies like any kill, once; a dead body that sinks is
// not killed again.
TEST_F(EnemyTest, FallKillOnlyForTheLiving) {
    GameScene* s = MakeBareScene();
    engine::GameObject* obj = MakeEnemyObject("E_1");
    auto e = Spawn(obj, Enemy::CATCHING_STATE);
    obj->transform()->SetPosition({0, 9980.f, 0});
    StepEnemy(*e);
    EXPECT_EQ(e->GetState(), Enemy::DEAD_STATE);
    EXPECT_TRUE(LogContains("~~~~~~~~~~~~~~~~Remove Kill~~~~~~~~~~~~~~~E_1"));
    StepEnemy(*e, 5);
    EXPECT_EQ(e->deaths, 1);
    EXPECT_EQ(data->KillNum(), 1);

    engine::GameObject* obj2 = MakeEnemyObject("E_2");
    auto e2 = Spawn(obj2, Enemy::IDLE_STATE);
    auto dp = Damage(1000);
    e2->OnHit(dp, WeaponType::HandGun);
    ASSERT_EQ(e2->GetState(), Enemy::DEAD_STATE);
    obj2->transform()->SetPosition({0, 9000.f, 0});
    engine::Debug::ClearCapture();
    StepEnemy(*e2, 5);
    EXPECT_FALSE(LogContains("Remove Kill"));
    EXPECT_EQ(e2->deaths, 1);
    EXPECT_EQ(data->KillNum(), 2);
    EXPECT_EQ(s->Killed(), 2);
}

// Enemies beside or behind the player within 8 units get a radar blip (player-local x and z);
// those in front, far away or dead do not.
TEST_F(EnemyTest, RadarBlipsForEnemiesOutOfSightNearby) {
    GameScene* s = MakeScene();
    ASSERT_NE(s->GetPlayer(), nullptr);
    engine::Transform* pt = s->GetPlayer()->GetTransform();
    ASSERT_NE(pt, nullptr);
    struct Case {
        const char* what;
        engine::vec3 local;
        bool blip;
    };
    const std::vector<Case> cases = {
        {"5 behind", {0, 0, -5}, true},     {"5 in front", {0, 0, 5}, false},
        {"5 to the side", {5, 0, 0}, true}, {"front, 50 degrees off", {3.83f, 0, 3.21f}, false},
        {"9 behind", {0, 0, -9}, false},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::GameObject* obj = MakeEnemyObject(engine::Str("E_", ++n));
        obj->transform()->SetPosition(pt->TransformPoint(c.local));
        auto e = Spawn(obj, Enemy::STOP_STATE);
        const size_t before = s->GetEnemyInRadar().size();
        e->DoLogic(0.f);
        ASSERT_EQ(s->GetEnemyInRadar().size(), before + (c.blip ? 1 : 0));
        if (c.blip) {
            EXPECT_NEAR(s->GetEnemyInRadar().back().x, c.local.x, 1e-3f);
            EXPECT_NEAR(s->GetEnemyInRadar().back().y, c.local.z, 1e-3f);
        }
    }
    engine::GameObject* obj = MakeEnemyObject("E_dead");
    obj->transform()->SetPosition(pt->TransformPoint({0, 0, -3}));
    auto dead = Spawn(obj, Enemy::IDLE_STATE);
    auto dp = Damage(1e6f);
    dead->OnHit(dp, WeaponType::ShotGun);
    const size_t before = s->GetEnemyInRadar().size();
    dead->DoLogic(0.f);
    EXPECT_EQ(s->GetEnemyInRadar().size(), before);
}

// Under the one-shot-kill buff the player's shots kill whatever their damage; a blast (no gun)
// does not become lethal.
TEST_F(EnemyTest, OneShotKillBuffMakesThePlayersShotsKill) {
    GameScene* s = MakeScene();
    ASSERT_NE(s->GetPlayer(), nullptr);
    s->GetPlayer()->playerBuff = BuffType::ONE_SHOT_KILL;
    auto shot = Spawn(MakeEnemyObject("E_1"), Enemy::IDLE_STATE);
    auto dp = Damage(1);
    shot->OnHit(dp, WeaponType::AssaultRifle);
    EXPECT_EQ(shot->GetState(), Enemy::DEAD_STATE);

    auto head = Spawn(MakeEnemyObject("E_2"), Enemy::IDLE_STATE);
    head->OnHeadShoot(dp, WeaponType::HandGun, head->GetPosition());
    EXPECT_EQ(head->GetState(), Enemy::DEAD_STATE);
    EXPECT_EQ(data->HeadShotNum(), 1);

    auto blasted = Spawn(MakeEnemyObject("E_3"), Enemy::IDLE_STATE);
    blasted->OnHit(dp, WeaponType::NoGun);
    EXPECT_FLOAT_EQ(blasted->HP(), 49);
    EXPECT_NE(blasted->GetState(), Enemy::DEAD_STATE);
    EXPECT_EQ(data->KillNum(), 2);

    // The guns' own infinite damage on a raging enemy (no flinch, so it dies at its next step),
    // then a blast dealing "its own hp" in the same frame: it still dies, once.
    auto raging = Spawn(MakeEnemyObject("E_4"), Enemy::IDLE_STATE, EnemyType::E_NORMAL_1, 0, 1.f, 0.f);
    auto inf = Damage(std::numeric_limits<float>::infinity());
    raging->OnHit(inf, WeaponType::AssaultRifle);
    auto blast = Damage(raging->HP());
    raging->OnHit(blast, WeaponType::NoGun);
    EXPECT_LE(raging->HP(), 0);
    StepEnemy(*raging);
    EXPECT_EQ(raging->GetState(), Enemy::DEAD_STATE);
    EXPECT_EQ(raging->deaths, 1);
    EXPECT_EQ(data->KillNum(), 3);
}

// More hits in one frame than the hit-blood pool holds: the hits without blood still count.
TEST_F(EnemyTest, ExhaustedHitBloodPoolIsTolerated) {
    GameScene* s = MakeScene();
    auto e = Spawn(MakeEnemyObject("E_1"), Enemy::IDLE_STATE);
    e->MaxHp = e->hp = e->preHp = 1000;
    auto dp = Damage(1);
    for (int i = 0; i < 25; ++i) e->OnHit(dp, WeaponType::MachineGun, e->GetPosition());
    EXPECT_FLOAT_EQ(e->HP(), 975);
    EXPECT_EQ(s->GetHitBloodPool().ShowObject({0, 0, 0}, engine::Quat::identity), nullptr);
}

// A pooled object comes back from an earlier life healthy, with its head, white, calm, with no
// animation running, and its animator in the default state.
TEST_F(EnemyTest, RecycledObjectIsResetByInit) {
    MakeBareScene();
    engine::GameObject* obj = MakeEnemyObject("E_1");
    auto first = Spawn(obj, Enemy::CATCHING_STATE, EnemyType::E_NORMAL_1, 0, 1.f, 1.f);  // raging
    StepEnemy(*first, 2);
    EXPECT_TRUE(first->animator->GetCurrentAnimatorStateInfo(0).IsName("Walk"));
    auto dp = Damage(100);
    first->OnHeadShoot(dp, WeaponType::AssaultRifle, first->GetPosition());
    StepEnemy(*first);  // raging: no flinch, so its next step finds it dead
    ASSERT_EQ(first->GetState(), Enemy::DEAD_STATE);
    ASSERT_FALSE(first->headCollider->gameObject()->activeSelf());
    RunSeconds(3.2f);
    StepEnemy(*first);
    ASSERT_FALSE(obj->activeSelf());

    // The pool hands the object out again; a new enemy is set up on it.
    obj->SetActive(true);
    obj->SetName("E_2");
    obj->SetLayer(PhysicsLayer::ENEMY);
    auto second = Spawn(obj, Enemy::IDLE_STATE);
    EXPECT_FLOAT_EQ(second->HP(), 50);
    EXPECT_FALSE(second->IsAngery());
    EXPECT_EQ(MainColor(obj, "Body"), engine::Color::White());
    EXPECT_TRUE(second->headObject->activeSelf());
    EXPECT_TRUE(second->headCollider->gameObject()->activeSelf());
    EXPECT_EQ(second->headCollider->gameObject()->name(), "E_2");
    for (int a = 0; a < static_cast<int>(E_ANIMATION::AnimationCount); ++a)
        EXPECT_TRUE(second->GetAnimationEnds(static_cast<E_ANIMATION>(a))) << a;
    EXPECT_TRUE(second->animator->GetCurrentAnimatorStateInfo(0).IsName("Idle"));
    EXPECT_FALSE(second->animator->GetBool("Angery"));
    EXPECT_EQ(obj->GetComponentInChildren<EnemyAnimatorEventListener>()->enemy, second.get());
    EXPECT_NE(second->GetState(), Enemy::DEAD_STATE);
    // The first enemy is gone from the listener's view once dropped.
    enemies.erase(enemies.begin());
    first.reset();
    EXPECT_EQ(obj->GetComponentInChildren<EnemyAnimatorEventListener>()->enemy, second.get());
}

TEST_F(EnemyTest, EnemyTypeByName) {
    const std::vector<std::pair<std::string, EnemyType>> cases = {
        {"Zombie_1", EnemyType::ZOMBIE_1},
        {"Zombie_Boomer", EnemyType::ZOMBIE_BOOMER},
        {"E_NORMAL_3(Clone)", EnemyType::E_NORMAL_3},
        {"enemies/E_THROW", EnemyType::E_THROW},
        {"E_ZIBAO", EnemyType::E_ZIBAO},
        {"E_DOG", EnemyType::E_DOG},
        {"e_dog", EnemyType::E_NONE},
        {"E_NORMAL", EnemyType::E_NONE},
        {"", EnemyType::E_NONE},
    };
    for (const auto& [name, type] : cases) EXPECT_EQ(Enemy::GetEnemyTypeByName(name), type) << name;
}

// Deaths inside a blast never touch the registry the blast is walking: killed enemies and a body
// whose 3 seconds are up stay registered until their own next step.
TEST_F(EnemyTest, DeathsInsideABlastLeaveTheRegistryAlone) {
    GameScene* s = MakeBareScene();
    auto old = Spawn(MakeEnemyObject("E_1"), Enemy::IDLE_STATE);
    auto dp = Damage(1000);
    old->OnHit(dp, WeaponType::ShotGun);
    RunSeconds(3.5f);  // its time is up, but it has not been stepped since
    auto zibao = Spawn(MakeEnemyObject("E_2"), Enemy::IDLE_STATE, EnemyType::E_ZIBAO);
    for (int i = 3; i <= 6; ++i) Spawn(MakeEnemyObject(engine::Str("E_", i)), Enemy::CATCHING_STATE);
    int hit = 0;
    for (auto& [name, enemy] : s->GetEnemies()) {  // walking the live table, as a careless blast would
        ++hit;
        // The self-destructing kind enters the dead state directly, without a death of its own.
        if (enemy == zibao) {
            enemy->SetState(Enemy::DEAD_STATE, true);
            continue;
        }
        dp.damage = enemy->HP();
        enemy->OnHit(dp, WeaponType::NoGun);
    }
    EXPECT_EQ(hit, 6);
    EXPECT_EQ(s->GetEnemies().size(), 6u);
    EXPECT_EQ(s->Killed(),
              5);  // four in the blast and the earlier one; the self-destructed one is not a kill

    // The scene's pass over a copy of the keys then lets the old body go at once, the others later.
    auto stepAll = [&] {
        std::vector<std::string> keys;
        for (auto& [name, enemy] : s->GetEnemies()) keys.push_back(name);
        for (const std::string& k : keys)
            if (auto it = s->GetEnemies().find(k); it != s->GetEnemies().end()) it->second->DoLogic(0.f);
    };
    RunFrames(1);
    stepAll();
    EXPECT_EQ(s->GetEnemies().count("E_1"), 0u);
    EXPECT_EQ(s->GetEnemies().size(), 5u);
    RunSeconds(3.1f);
    stepAll();
    EXPECT_TRUE(s->GetEnemies().empty());
}
