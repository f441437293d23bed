// The shared enemy state machine: waking, chasing, the attack cadence, flinches, path walking,
// the stop on a loss and the resume on a revive, and deaths noticed exactly once.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Debug.h"
#include "tests/support/EnemySupport.h"

using namespace Rotmarch;
using testsupport::EnemyTest;

namespace {

constexpr float kFloor = 10000.1f;

class EnemyStateTest : public EnemyTest {
protected:
    void SetUp() override {
        EnemyTest::SetUp();
        MakeBareScene();
    }
    void TargetAt(float z) { target->Place({0, kFloor, z}); }
    int ActionID(const Enemy& e) const { return e.animator->GetInteger("ActionID"); }
};

}  // namespace

// A dormant enemy wakes when the target comes strictly within its wake-up range, or by any hit
// whatever the distance; a range of 0 never wakes it by distance. Waking ends in the chase.
TEST_F(EnemyStateTest, WaitingEnemyWakesByDistanceOrHit) {
    struct Case {
        const char* what;
        float range;
        float targetZ;
        bool hit;
        bool wakes;
    };
    const std::vector<Case> cases = {
        {"outside the range", 5, 6, false, false}, {"inside the range", 5, 4.9f, false, true},
        {"on the edge", 5, 5, false, false},       {"range 0, target close", 0, 0.1f, false, false},
        {"hit from far away", 5, 100, true, true}, {"range 0, hit", 0, 100, true, true},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TargetAt(c.targetZ);
        auto e = Spawn(MakeEnemyObject(engine::Str("E_", ++n)), Enemy::WAIT_STATE);
        EXPECT_EQ(ActionID(*e), 2);
        e->SetWakeUpRange(c.range);
        if (c.hit) {
            auto dp = Damage(1);
            e->OnHit(dp, WeaponType::AssaultRifle);
        }
        StepEnemy(*e, 3);
        if (!c.wakes) {
            EXPECT_EQ(e->GetState(), Enemy::WAIT_STATE);
            continue;
        }
        EXPECT_EQ(e->GetState(), Enemy::WAKEUP_STATE);
        EXPECT_EQ(ActionID(*e), 3);
        EXPECT_FALSE(e->GetAnimationEnds(E_ANIMATION::WAKEUP));
        e->SetAnimationEnd(E_ANIMATION::WAKEUP);  // the wake-up state's behaviour reports its end
        StepEnemy(*e);
        EXPECT_EQ(e->GetState(), Enemy::CATCHING_STATE);
        EXPECT_EQ(ActionID(*e), 3);  // the controller leaves the wake-up clip on its own
    }
}

// A killing hit on a dormant enemy wakes it and the wake-up step kills it at once; a waking
// thrower does not flinch.
TEST_F(EnemyStateTest, KillingHitOnAWaitingEnemyWakesAndKills) {
    TargetAt(100);
    auto e = Spawn(MakeEnemyObject("E_1"), Enemy::WAIT_STATE);
    auto dp = Damage(60);
    e->OnHit(dp, WeaponType::ShotGun);
    EXPECT_EQ(e->GetState(), Enemy::DEAD_STATE);
    EXPECT_EQ(e->deaths, 1);
    EXPECT_EQ(ActionID(*e), 7);

    auto thrower = Spawn(MakeEnemyObject("E_2"), Enemy::WAIT_STATE, EnemyType::E_THROW);
    dp = Damage(1);
    thrower->OnHit(dp, WeaponType::AssaultRifle);
    thrower->OnHit(dp, WeaponType::AssaultRifle);
    EXPECT_EQ(thrower->GetState(), Enemy::WAKEUP_STATE);
    auto melee = Spawn(MakeEnemyObject("E_3"), Enemy::WAIT_STATE);
    melee->OnHit(dp, WeaponType::AssaultRifle);
    melee->OnHit(dp, WeaponType::AssaultRifle);  // the second hit lands while waking
    EXPECT_EQ(melee->GetState(), Enemy::GOTHIT_STATE);
}

// Entering the attack attacks at once; the next attack waits the attack rate; a target that
// steps out is chased only after the running attack animation has ended.
TEST_F(EnemyStateTest, AttackCadenceAndChaseAfterTheSwing) {
    TargetAt(2);
    auto e = Spawn(MakeEnemyObject("E_1"), Enemy::CATCHING_STATE);  // attack rate 1 s
    EXPECT_EQ(e->GetState(), Enemy::ATTACK_STATE);
    EXPECT_EQ(e->attacks, 1);
    EXPECT_EQ(ActionID(*e), 5);
    const float first = e->lastAttackTime;
    while (engine::Time::time() - first < 0.9f) StepEnemy(*e);
    EXPECT_EQ(e->attacks, 1);
    e->SetAnimationEnd(E_ANIMATION::ATTACK);  // the first swing ends in range: no chase
    StepEnemy(*e);
    EXPECT_EQ(e->GetState(), Enemy::ATTACK_STATE);
    while (engine::Time::time() - first < 1.05f) StepEnemy(*e);
    EXPECT_EQ(e->attacks, 2);
    EXPECT_FALSE(e->GetAnimationEnds(E_ANIMATION::ATTACK));  // the second swing runs too

    TargetAt(2.6f);  // out of the 2.5 range, the second swing still running
    StepEnemy(*e, 5);
    EXPECT_EQ(e->GetState(), Enemy::ATTACK_STATE);
    e->SetAnimationEnd(E_ANIMATION::ATTACK);
    StepEnemy(*e);
    EXPECT_EQ(e->GetState(), Enemy::CATCHING_STATE);
    EXPECT_EQ(ActionID(*e), 4);

    // Turning towards the target while attacking.
    target->Place({3, kFloor, 0});
    e->SetState(Enemy::ATTACK_STATE, true);
    for (int i = 0; i < 120; ++i) StepEnemy(*e);
    EXPECT_GT(e->GetTransform()->forward().x, 0.95f);
}

// A hit flinches (hurt animation, "OnHurt"); a hit during the flinch flinches again; the end
// of the flinch goes to idle, which gives chase at once.
TEST_F(EnemyStateTest, FlinchAndBackToTheChase) {
    TargetAt(20);
    auto e = Spawn(MakeEnemyObject("E_1"), Enemy::CATCHING_STATE);
    auto dp = Damage(5);
    e->OnHit(dp, WeaponType::AssaultRifle);
    EXPECT_EQ(e->GetState(), Enemy::GOTHIT_STATE);
    EXPECT_EQ(ActionID(*e), 6);
    EXPECT_TRUE(e->animator->GetBool("OnHurt"));
    EXPECT_FALSE(e->GetAnimationEnds(E_ANIMATION::HURT));
    StepEnemy(*e, 3);
    EXPECT_EQ(e->GetState(), Enemy::GOTHIT_STATE);
    e->OnHit(dp, WeaponType::AssaultRifle);
    EXPECT_EQ(e->GetState(), Enemy::GOTHIT_STATE);
    e->SetAnimationEnd(E_ANIMATION::HURT);
    StepEnemy(*e);
    EXPECT_EQ(e->GetState(), Enemy::CATCHING_STATE);
    EXPECT_EQ(e->preState, nullptr);
    EXPECT_FLOAT_EQ(e->animator->GetFloat("hp"), 40);
}

// A path walker walks its points, flinches back onto its path towards the same point, and chases
// at the end; with path-end animations it plays them by name first.
TEST_F(EnemyStateTest, PathWalkingFlinchAndPathEnd) {
    TargetAt(100);
    std::vector<engine::Transform*> path;
    for (engine::vec3 at :
         {engine::vec3(0, kFloor, 0), engine::vec3(2, kFloor, 0), engine::vec3(2, kFloor, 4)}) {
        engine::GameObject* p = engine::GameObject::Create("Point");
        p->transform()->SetPosition(at);
        path.push_back(p->transform());
    }
    struct Case {
        const char* what;
        std::vector<std::string> names;
        bool playsRoar;
    };
    const std::vector<Case> cases = {
        {"no path-end animations", {}, false},
        {"a path-end animation", {"Roar"}, true},
        {"an unknown path-end animation", {"Dance"}, false},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::GameObject* obj = MakeEnemyObject(engine::Str("E_", ++n));
        auto e = std::make_shared<testsupport::TestEnemy>();
        e->SetEnemyType(EnemyType::E_NORMAL_1);
        e->SetTarget(target.get());
        e->SetPathPoint(path,
                        std::make_unique<PathEndState>(c.names, std::vector<float>(c.names.size(), 0.f)));
        e->Init(obj, Enemy::PATHWALK_STATE, 4, 0, 0);
        enemies.push_back(e);
        EXPECT_EQ(e->animator->GetInteger("StartID"), 3);
        EXPECT_EQ(e->pathPointIndex, 1);  // the first point is the spawn point
        StepEnemy(*e, 20);
        EXPECT_EQ(e->GetState(), Enemy::PATHWALK_STATE);
        const int index = e->pathPointIndex;
        auto dp = Damage(1);
        e->OnHit(dp, WeaponType::AssaultRifle);
        EXPECT_EQ(e->GetState(), Enemy::GOTHIT_STATE);
        EXPECT_EQ(e->preState, Enemy::PATHWALK_STATE);
        e->SetAnimationEnd(E_ANIMATION::HURT);
        StepEnemy(*e);
        EXPECT_EQ(e->GetState(), Enemy::PATHWALK_STATE);
        EXPECT_EQ(e->pathPointIndex, index);
        for (int i = 0; i < 400 && e->GetState() == Enemy::PATHWALK_STATE; ++i) StepEnemy(*e);
        EXPECT_LT(engine::Vec3::Distance(e->GetPosition(), path.back()->position()), 0.25f);
        if (c.playsRoar) {
            ASSERT_EQ(e->GetState(), e->PATHEND_STATE.get());
            StepEnemy(*e, 2);
            EXPECT_TRUE(e->animator->GetCurrentAnimatorStateInfo(0).IsName("Roar"));
            RunSeconds(0.6f);
            StepEnemy(*e, 2);
        }
        EXPECT_EQ(e->GetState(), Enemy::CATCHING_STATE);
        EXPECT_EQ(e->preState, nullptr);
    }
    EXPECT_TRUE(LogContains("no path-end state \"Dance\""));
}

// On a loss only chasing and attacking enemies stop; on a revive all but the dead and the waiting
// chase again.
TEST_F(EnemyStateTest, StopOnALossAndResumeOnARevive) {
    GameScene* s = MakeScene();  // with its player, who is revived
    TargetAt(2);
    auto attacking = Spawn(MakeEnemyObject("E_1"), Enemy::CATCHING_STATE);
    TargetAt(100);
    auto catching = Spawn(MakeEnemyObject("E_2"), Enemy::CATCHING_STATE);
    auto comingOut = Spawn(MakeEnemyObject("E_3"), Enemy::COMEOUT_STATE);
    auto waiting = Spawn(MakeEnemyObject("E_4"), Enemy::WAIT_STATE);
    auto dead = Spawn(MakeEnemyObject("E_5"), Enemy::IDLE_STATE);
    auto dp = Damage(1000);
    dead->OnHit(dp, WeaponType::ShotGun);
    ASSERT_EQ(attacking->GetState(), Enemy::ATTACK_STATE);

    s->SetPlayingState(PlayingState::GameLose);
    s->DoGameResule(false);
    EXPECT_EQ(attacking->GetState(), Enemy::STOP_STATE);
    EXPECT_EQ(catching->GetState(), Enemy::STOP_STATE);
    EXPECT_EQ(comingOut->GetState(), Enemy::COMEOUT_STATE);
    EXPECT_EQ(waiting->GetState(), Enemy::WAIT_STATE);
    EXPECT_EQ(dead->GetState(), Enemy::DEAD_STATE);
    TargetAt(1);  // a stopped enemy does nothing, even next to its target
    const int attacks = attacking->attacks;
    StepEnemy(*attacking, 30);
    EXPECT_EQ(attacking->GetState(), Enemy::STOP_STATE);
    EXPECT_EQ(attacking->attacks, attacks);

    TargetAt(100);
    s->DoRevive();
    EXPECT_EQ(attacking->GetState(), Enemy::CATCHING_STATE);
    EXPECT_EQ(catching->GetState(), Enemy::CATCHING_STATE);
    EXPECT_EQ(comingOut->GetState(), Enemy::CATCHING_STATE);
    EXPECT_EQ(waiting->GetState(), Enemy::WAIT_STATE);
    EXPECT_EQ(dead->GetState(), Enemy::DEAD_STATE);
    EXPECT_EQ(dead->deaths, 1);
}

// An enemy killed while it cannot flinch (raging, coming out of the ground) dies once, at its next
// step, and then stays dead where it fell.
TEST_F(EnemyStateTest, KilledWhileComingOutDiesOnce) {
    TargetAt(100);
    engine::GameObject* obj = MakeEnemyObject("E_1");
    auto e = Spawn(obj, Enemy::COMEOUT_STATE, EnemyType::E_NORMAL_1, 0, 1.f, 0.f);
    int reports = 0;
    e->SetDieCallBack([&](const std::string&) { ++reports; });
    EXPECT_EQ(ActionID(*e), 1);
    auto dp = Damage(1000);
    e->OnHit(dp, WeaponType::AssaultRifle);
    e->OnHeadShoot(dp, WeaponType::AssaultRifle, e->GetPosition());
    EXPECT_EQ(e->GetState(), Enemy::COMEOUT_STATE);
    StepEnemy(*e);
    EXPECT_EQ(e->GetState(), Enemy::DEAD_STATE);
    const engine::vec3 where = e->GetPosition();
    e->SetAnimationEnd(E_ANIMATION::COMEOUT);
    StepEnemy(*e, 30);
    EXPECT_EQ(e->GetState(), Enemy::DEAD_STATE);
    EXPECT_EQ(e->GetPosition(), where);
    EXPECT_EQ(e->deaths, 1);
    EXPECT_EQ(reports, 1);
    EXPECT_EQ(data->KillNum(), 1);
    EXPECT_EQ(data->HeadShotNum(), 0);  // the headshot hit a body already at 0 hp
}

// The self-destructing kind leaves its attack when the attack animation ends, for the state its
// kind names (the dead state), without a death report of its own.
TEST_F(EnemyStateTest, SelfDestructingAttackEndsInItsSpecialState) {
    TargetAt(2);
    auto e = Spawn(MakeEnemyObject("E_1"), Enemy::CATCHING_STATE, EnemyType::E_ZIBAO);
    ASSERT_EQ(e->GetState(), Enemy::ATTACK_STATE);
    const engine::vec3 forward = e->GetTransform()->forward();
    target->Place({3, kFloor, 0});
    StepEnemy(*e, 10);
    EXPECT_EQ(e->GetState(), Enemy::ATTACK_STATE);
    EXPECT_EQ(e->GetTransform()->forward(), forward);  // it does not turn
    e->SetAnimationEnd(E_ANIMATION::ATTACK);
    StepEnemy(*e);
    EXPECT_EQ(e->GetState(), Enemy::DEAD_STATE);
    EXPECT_EQ(e->deaths, 0);
}
