// The older enemy kinds and their states on a small enemy object: attack starts, shout timers, run
// clip draws, the tank's death, the hunter's jump and look-around, rising from a grave; and the
// older kinds' generated templates.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/GameApp.h"
#include "core/PhysicsLayer.h"
#include "core/ResourceConfigScript.h"
#include "core/TimerManager.h"
#include "core/TimerName.h"
#include "enemies/EnemyAttr.h"
#include "enemies/OlderEnemies.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "tests/support/EnemySupport.h"

using namespace Rotmarch;
using testsupport::EnemyTest;

namespace {

constexpr float kFloor = 10000.1f;

class OlderEnemiesTest : public EnemyTest {
protected:
    void SetUp() override {
        EnemyTest::SetUp();
        MakeBareScene();
    }
    template <class Kind>
    std::shared_ptr<Kind> SpawnOlder(const std::string& name, EnemyState* first, EnemyType type) {
        engine::GameObject* obj = MakeEnemyObject(name);
        auto e = std::make_shared<Kind>();
        e->SetEnemyType(type);
        e->SetTarget(target.get());
        e->Init(obj, first, 1, 0, 0);
        e->SetName(name);
        scene()->GetEnemies()[name] = e;
        older.push_back(e);
        return e;
    }
    void Step(Enemy& e, int frames = 1) { StepEnemy(e, frames); }
    std::vector<std::shared_ptr<Enemy>> older;
};

}  // namespace

// Every attacking kind requests the clamped attack clip and stamps the attack time; the zombie
// and the hunter clear their hit mark, the tank marks the attack started.
TEST_F(OlderEnemiesTest, AttackStartsOfTheOlderKinds) {
    RunSeconds(0.5f);
    auto zombie = SpawnOlder<Zombie>("E_1", Enemy::IDLE_STATE, EnemyType::E_ZOMBIE);
    auto tank = SpawnOlder<Tank>("E_2", Enemy::IDLE_STATE, EnemyType::E_TANK);
    auto hunter = SpawnOlder<Hunter>("E_3", Enemy::IDLE_STATE, EnemyType::E_HUNTER);
    for (OlderEnemy* e : std::vector<OlderEnemy*>{zombie.get(), tank.get(), hunter.get()}) {
        SCOPED_TRACE(e->Name());
        e->attacked = true;
        e->OnAttack();
        EXPECT_EQ(e->LastClipRequest(), "Attack01");
        EXPECT_FALSE(e->LastClipLoops());
        EXPECT_FLOAT_EQ(e->lastAttackTime, engine::Time::time());
    }
    EXPECT_FALSE(zombie->attacked);
    EXPECT_FALSE(hunter->attacked);
    EXPECT_TRUE(tank->attacked);
    EXPECT_TRUE(tank->startAttacking);
}

// The zombie shouts through the crowd's timer, the nurse and the swat through the second slot
// (a shout takes its slot; the other slot stays as it was).
TEST_F(OlderEnemiesTest, ShoutTimersByKind) {
    auto zombie = SpawnOlder<Zombie>("E_1", Enemy::IDLE_STATE, EnemyType::E_ZOMBIE);
    auto nurse = SpawnOlder<Nurse>("E_2", Enemy::IDLE_STATE, EnemyType::E_NURSE);
    auto swat = SpawnOlder<Swat>("E_3", Enemy::IDLE_STATE, EnemyType::E_SWAT);
    TimerManager& timers = TimerManager::GetInstance();
    struct Case {
        Enemy* e;
        int timer;
    };
    for (const Case& c : std::vector<Case>{{zombie.get(), TimerName::ZOMBIE_AUDIO},
                                           {nurse.get(), TimerName::NURSE_AUDIO},
                                           {swat.get(), TimerName::NURSE_AUDIO}}) {
        SCOPED_TRACE(c.e->Name());
        timers.SetTimer(TimerName::ZOMBIE_AUDIO, 8.f, false);
        timers.SetTimer(TimerName::NURSE_AUDIO, 8.f, false);
        timers.SetTimer(c.timer, 8.f, true);
        c.e->DoLogic(0.f);
        EXPECT_FALSE(timers.Ready(c.timer));
        const int other =
            c.timer == TimerName::ZOMBIE_AUDIO ? TimerName::NURSE_AUDIO : TimerName::ZOMBIE_AUDIO;
        EXPECT_FALSE(timers.Ready(other));
    }
}

// The run clip draws: the zombie runs seven times in ten, the nurse half the time, the swat always.
TEST_F(OlderEnemiesTest, RunClipDraws) {
    Zombie zombie;
    Nurse nurse;
    Swat swat;
    constexpr int kDraws = 4000;
    std::map<std::string, int> z, n;
    for (int i = 0; i < kDraws; ++i) {
        zombie.RandomRunAnimation();
        ++z[zombie.runAnimationName];
        nurse.RandomRunAnimation();
        ++n[nurse.runAnimationName];
    }
    const std::map<std::string, double> zWant = {
        {"Run", 0.7}, {"Forward01", 0.1}, {"Forward02", 0.1}, {"Forward03", 0.1}};
    const std::map<std::string, double> nWant = {{"Run", 0.5}, {"Forward01", 0.25}, {"Forward02", 0.25}};
    ASSERT_EQ(z.size(), zWant.size());
    ASSERT_EQ(n.size(), nWant.size());
    for (const auto& [clip, share] : zWant) EXPECT_NEAR(z[clip] / double(kDraws), share, 0.03) << clip;
    for (const auto& [clip, share] : nWant) EXPECT_NEAR(n[clip] / double(kDraws), share, 0.03) << clip;
    swat.RandomRunAnimation();
    EXPECT_EQ(swat.runAnimationName, "Run");
}

// A tank killed in a rushing state (where hits do not flinch) dies once: one kill, the death
// clip, the dead-body layer, and one report to the spawner that made it.
TEST_F(OlderEnemiesTest, TankDiesOnceAndReportsToItsSpawner) {
    auto tank = SpawnOlder<Tank>("E_1", Tank::RUSHING_STATE, EnemyType::E_TANK);
    std::vector<std::string> reports;
    tank->SetDieCallBack([&](const std::string& n) { reports.push_back(n); });
    auto dp = Damage(1);
    tank->OnHit(dp, WeaponType::AssaultRifle);
    EXPECT_EQ(tank->GetState(), Tank::RUSHING_STATE);
    const int killsBefore = scene()->IncreaseKills() - 1;  // reads the count (and counts one)
    dp = Damage(1000);
    tank->OnHit(dp, WeaponType::AssaultRifle);
    Step(*tank);
    EXPECT_EQ(tank->GetState(), Enemy::DEAD_STATE);
    tank->OnDead();  // a second path to the death counts nothing more
    EXPECT_EQ(scene()->IncreaseKills() - 1, killsBefore + 2);
    EXPECT_EQ(reports, std::vector<std::string>{"E_1"});
    EXPECT_EQ(tank->GetObject()->layer(), PhysicsLayer::DEADBODY);
    EXPECT_EQ(tank->LastClipRequest(), "Dead");
}

// The hunter's jump ends at once; in the air it gathers gravity, landed it does not. Its look
// around requests the looped idle clip and gives chase after two seconds.
TEST_F(OlderEnemiesTest, HunterJumpAndLookAround) {
    RunSeconds(1.f);
    auto hunter = SpawnOlder<Hunter>("E_1", Enemy::IDLE_STATE, EnemyType::E_HUNTER);
    const engine::vec3 g = engine::Physics::gravity();
    struct Case {
        const char* what;
        float height;
        float sinceRush;
        bool falls;
    };
    for (const Case& c : std::vector<Case>{{"in the air", kFloor + 2, 1, true},
                                           {"landed early", kFloor, 0.2f, true},
                                           {"landed", kFloor, 1, false},
                                           {"in the air too long", kFloor + 2, 5, false}}) {
        SCOPED_TRACE(c.what);
        hunter->GetTransform()->SetPosition({0, c.height, 0});
        hunter->lastRushingTime = engine::Time::time() - c.sinceRush;
        hunter->speed = engine::vec3(0.f);
        hunter->jumpended = false;
        EXPECT_FALSE(hunter->Jump(0.1f));
        EXPECT_TRUE(hunter->JumpEnded());
        EXPECT_FLOAT_EQ(hunter->speed.y, c.falls ? g.y * 0.1f : 0.f);
    }

    hunter->GetTransform()->SetPosition({0, kFloor, 0});
    hunter->lookAroundStartTime = engine::Time::time();
    hunter->SetState(Hunter::LOOKAROUND_STATE, true);
    EXPECT_EQ(hunter->LastClipRequest(), "Idle01");
    EXPECT_TRUE(hunter->LastClipLoops());
    while (engine::Time::time() - hunter->lookAroundStartTime < 1.9f) Step(*hunter);
    EXPECT_EQ(hunter->GetState(), Hunter::LOOKAROUND_STATE);
    while (engine::Time::time() - hunter->lookAroundStartTime < 2.1f) Step(*hunter);
    EXPECT_EQ(hunter->GetState(), Enemy::CATCHING_STATE);

    hunter->SetState(Hunter::JUMP_STATE, true);  // hits do not stop a jump
    auto dp = Damage(1);
    hunter->OnHit(dp, WeaponType::AssaultRifle);
    EXPECT_EQ(hunter->GetState(), Hunter::JUMP_STATE);
}

// Another kind put into the look-around is refused with a log line naming it, and stays put.
TEST_F(OlderEnemiesTest, LookAroundRefusesOtherKinds) {
    auto zombie = SpawnOlder<Zombie>("E_7", Enemy::IDLE_STATE, EnemyType::E_ZOMBIE);
    auto melee = Spawn(MakeEnemyObject("E_8"), Enemy::IDLE_STATE);
    for (Enemy* e : std::vector<Enemy*>{zombie.get(), melee.get()}) {
        SCOPED_TRACE(e->Name());
        e->SetState(Hunter::LOOKAROUND_STATE, true);
        RunSeconds(2.5f);
        e->DoLogic(0.1f);
        EXPECT_EQ(e->GetState(), Hunter::LOOKAROUND_STATE);
        EXPECT_TRUE(LogContains("Enemy " + e->Name() + ": only a hunter looks around"));
    }
    EXPECT_EQ(zombie->LastClipRequest(), "");
}

// Going into a grave sinks the enemy, moves it to the scene-object layer and swaps its body for
// one without gravity or rotation at once; it rises at 2 units a second and comes out idle.
TEST_F(OlderEnemiesTest, RisingFromAGrave) {
    auto e = SpawnOlder<Zombie>("E_1", Enemy::IDLE_STATE, EnemyType::E_ZOMBIE);
    e->GetObject()->AddComponent<engine::Rigidbody>();
    e->SetInGrave(true);
    auto bodies = e->GetObject()->GetComponents<engine::Rigidbody>();
    ASSERT_EQ(bodies.size(), 1u);
    EXPECT_FALSE(bodies[0]->useGravity());
    EXPECT_TRUE(bodies[0]->freezeRotation());
    EXPECT_EQ(e->GetState(), Enemy::GRAVEBORN_STATE);
    EXPECT_EQ(e->GetObject()->layer(), PhysicsLayer::SCENE_OBJECT);
    const float sunk = e->GetPosition().y;  // the state's first step has risen one frame
    EXPECT_NEAR(sunk, kFloor - 2 + 2 * engine::Time::deltaTime(), 1e-3);

    RunFrames(1);
    EXPECT_EQ(e->GetObject()->GetComponents<engine::Rigidbody>().size(), 1u);
    e->DoLogic(0.5f);
    EXPECT_NEAR(e->GetPosition().y, sunk + 1, 1e-3);
    EXPECT_EQ(e->GetState(), Enemy::GRAVEBORN_STATE);
    e->DoLogic(0.5f);
    e->DoLogic(0.05f);
    EXPECT_GE(e->GetPosition().y, kFloor);
    EXPECT_NE(e->GetState(), Enemy::GRAVEBORN_STATE);  // out and idle, and already giving chase
    EXPECT_EQ(e->GetObject()->layer(), PhysicsLayer::ENEMY);
    EXPECT_TRUE(e->GetObject()->GetComponent<engine::Rigidbody>()->useGravity());
}

namespace {

class OlderEnemiesContentTest : public testsupport::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        GameApp::GetInstance().LoadResource();
        rc = GameApp::GetInstance().GetResourceConfig();
        ASSERT_NE(rc, nullptr);
    }
    ResourceConfigScript* rc = nullptr;
};

}  // namespace

// The registry names a template and an elite template for each older type and the grave rock;
// the templates carry what the enemy code finds, and an elite is the tougher copy of its kind.
TEST_F(OlderEnemiesContentTest, RegistryNamesTheOlderKindsTheirElitesAndTheGraveRock) {
    EXPECT_EQ(ErrorCount(), 0);
    for (int i = 0; i <= 5; ++i) {
        SCOPED_TRACE(i);
        ASSERT_TRUE(rc->enemy[i]);
        ASSERT_TRUE(rc->enemy_elite[i]);
        // The older names are no pooled kind's: a spawn record made from one makes no enemy.
        EXPECT_EQ(Enemy::GetEnemyTypeByName(rc->enemy[i].name()), EnemyType::E_NONE);
        float hp[2] = {0, 0};
        int n = 0;
        for (const engine::Template* tpl : {&rc->enemy[i], &rc->enemy_elite[i]}) {
            engine::GameObject* obj = engine::Instantiate(*tpl, {0, kFloor, 0}, engine::Quat::identity);
            ASSERT_NE(obj, nullptr);
            EXPECT_EQ(obj->layer(), PhysicsLayer::ENEMY);
            auto* attr = obj->GetComponent<EnemyAttr>();
            ASSERT_NE(attr, nullptr);
            EXPECT_TRUE(attr->leftHandCollider && attr->rightHandCollider && attr->headCollider);
            EXPECT_NE(obj->GetComponentInChildren<engine::Animator>(), nullptr);
            hp[n++] = attr->_hp;
        }
        EXPECT_GT(hp[1], hp[0]);
    }
    for (int i = 6; i < 25; ++i) EXPECT_FALSE(rc->enemy_elite[i]) << i;
    ASSERT_TRUE(rc->graveRock);
    engine::Ref<engine::GameObject> rock =
        engine::Instantiate(rc->graveRock, {0, kFloor, 0}, engine::Quat::identity);
    ASSERT_TRUE(rock);
    RunSeconds(3.2f);  // thrown up, then gone
    EXPECT_FALSE(rock);
}
