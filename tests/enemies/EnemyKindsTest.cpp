// The enemy kinds on their real templates and controllers: the melee hand hits at the attack
// clip's events, the crowd's shout timer, the self-destructing blast and its recycling, the
// thrower's line of sight, throw, and death with the can in its hands; and the glue behaviours.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "core/TimerManager.h"
#include "core/TimerName.h"
#include "enemies/AngeryListener.h"
#include "enemies/AttackListener.h"
#include "enemies/ComeOutListener.h"
#include "enemies/EnemyAnimatorEventListener.h"
#include "enemies/HurtListener.h"
#include "enemies/WakeUpListener.h"
#include "enemies/WoodBoxScript.h"
#include "enemies/Zombie_1.h"
#include "enemies/Zombie_Boomer.h"
#include "enemies/Zombie_Throw.h"
#include "engine/physics/BoxCollider.h"
#include "tests/support/EnemyKindsSupport.h"

using namespace Rotmarch;
using engine::vec3;

namespace {

constexpr float kFloor = 10000.1f;

// A target shaped like the player's character: a body-sized box on the player layer.
class BodyTarget : public testsupport::TestTarget {
public:
    explicit BodyTarget(const std::string& name) : TestTarget(name) {
        object->SetLayer(8);
        auto* box = object->GetComponent<engine::BoxCollider>();
        box->SetSize({0.8f, 1.8f, 0.8f});
        box->SetCenter({0, 0.9f, 0});
    }
};

class EnemyKindsBehaviourTest : public testsupport::EnemyKindsTest {
protected:
    void SetUp() override {
        EnemyKindsTest::SetUp();
        body = std::make_unique<BodyTarget>("Player");
        body->Place({0, kFloor, 60});
    }
    void TearDown() override {
        body.reset();
        EnemyKindsTest::TearDown();
    }
    engine::GameObject* Wall(vec3 center, vec3 size) {
        engine::GameObject* w = engine::GameObject::Create("Wall");
        w->SetLayer(11);
        w->transform()->SetPosition(center);
        w->AddComponent<engine::BoxCollider>()->SetSize(size);
        return w;
    }
    std::unique_ptr<BodyTarget> body;
};

// ---- melee ----

TEST_F(EnemyKindsBehaviourTest, MeleeSwingsHitAtTheirHandEventsOnlyWhenTheHandReachesTheTarget) {
    body->Place({0, kFloor, 2.2f});
    // Two side by side: their events fall in the same frames and both land.
    auto a = SpawnKind<Zombie_1>(EnemyType::E_NORMAL_1, {-0.3f, kFloor, 0}, Enemy::ATTACK_STATE, body.get());
    auto b = SpawnKind<Zombie_1>(EnemyType::E_GUNZI, {0.3f, kFloor, 0}, Enemy::ATTACK_STATE, body.get());
    ASSERT_TRUE(a && b);
    EXPECT_TRUE(a->leftHandCollider && a->rightHandCollider);
    EXPECT_FALSE(a->attacked);
    // One swing each: both clips have a left and a right event.
    StepSeconds(0.9f);
    EXPECT_EQ(body->hits, 4);
    EXPECT_FLOAT_EQ(body->damageTaken, 2 * a->attackDamage + 2 * b->attackDamage);
    EXPECT_TRUE(a->attacked && b->attacked);

    // The next swing starts after the attack rate; the target runs off before its hand events:
    // the swing plays out where it started and misses, then the chase goes on.
    StepSeconds(a->attackFrequency - 0.9f + 0.15f);
    EXPECT_EQ(AnimState(*a).rfind("Attack", 0), 0u) << AnimState(*a);
    EXPECT_FALSE(a->attacked);
    body->Place({0, kFloor, 8});
    const int before = body->hits;
    StepSeconds(0.8f);
    EXPECT_EQ(body->hits, before);
    EXPECT_FALSE(a->attacked);
    StepSeconds(0.4f);
    EXPECT_EQ(a->GetState(), Enemy::CATCHING_STATE);
    EXPECT_EQ(ErrorCount(), 0);
}

TEST_F(EnemyKindsBehaviourTest, MeleeHitWithoutATargetColliderDoesNothing) {
    class NoCollider : public BodyTarget {
    public:
        NoCollider() : BodyTarget("Target") {}
        engine::Collider* GetCollider() override { return nullptr; }
    } bare;
    bare.Place({0, kFloor, 1.5f});
    auto z = SpawnKind<Zombie_1>(EnemyType::E_NORMAL_2, {0, kFloor, 0}, Enemy::WAIT_STATE, &bare);
    z->CheckHit(true);
    z->CheckHit(false);
    EXPECT_EQ(bare.hits, 0);
    EXPECT_FALSE(z->attacked);
}

TEST_F(EnemyKindsBehaviourTest, TheCrowdShoutsThroughOneSharedTimer) {
    RunSeconds(1.5f);  // a sound table plays nothing in the first clip length of the game
    auto a = SpawnKind<Zombie_1>(EnemyType::E_NORMAL_1, {-3, kFloor, 0}, Enemy::WAIT_STATE);
    auto b = SpawnKind<Zombie_1>(EnemyType::E_NORMAL_3, {3, kFloor, 0}, Enemy::WAIT_STATE);
    auto shouting = [](Enemy& e) {
        auto* src = e.GetTransform()->Find("Audio/Shout")->gameObject()->GetComponent<engine::AudioSource>();
        return src->isPlaying();
    };
    TimerManager& timers = TimerManager::GetInstance();
    ASSERT_TRUE(timers.Ready(TimerName::ZOMBIE_AUDIO));  // ready at once after a melee Init
    a->DoLogic(0.f);
    b->DoLogic(0.f);
    EXPECT_FALSE(timers.Ready(TimerName::ZOMBIE_AUDIO));
    EXPECT_NE(shouting(*a), shouting(*b));  // exactly one of them
    // Eight seconds later one of them shouts again.
    StepSeconds(7.5f);
    EXPECT_FALSE(timers.Ready(TimerName::ZOMBIE_AUDIO));
    StepSeconds(0.6f);
    EXPECT_FALSE(timers.Ready(TimerName::ZOMBIE_AUDIO));
    EXPECT_TRUE(shouting(*a) || shouting(*b));
}

// ---- the self-destructing kind ----

struct BlastCase {
    float distance;
    bool reaches;
};

TEST_F(EnemyKindsBehaviourTest, BlastReachesWhatIsWithinFiveUnits) {
    for (const BlastCase c : {BlastCase{4.9f, true}, BlastCase{5.1f, false}}) {
        SCOPED_TRACE(c.distance);
        scene()->GetEnemies().clear();
        body->hits = 0;
        body->Place({0, kFloor, c.distance});
        auto boomer =
            SpawnKind<Zombie_Boomer>(EnemyType::E_ZIBAO, {0, kFloor, 0}, Enemy::WAIT_STATE, body.get());
        auto other = SpawnKind<Zombie_1>(EnemyType::E_NORMAL_1, {-c.distance, kFloor, 0}, Enemy::WAIT_STATE);
        auto tough = SpawnKind<Zombie_1>(EnemyType::E_NORMAL_2, {0, kFloor, -c.distance}, Enemy::WAIT_STATE);
        tough->SetEnemyType(EnemyType::ZOMBIE_3);
        tough->hp = tough->MaxHp = 300;
        const float otherHp = other->HP();
        const int killedBefore = scene()->Killed();

        boomer->CheckHit();
        EXPECT_FALSE(boomer->upMesh->activeSelf());
        EXPECT_TRUE(boomer->particleEffect->activeSelf());
        EXPECT_EQ(body->hits, c.reaches ? 1 : 0);
        EXPECT_FLOAT_EQ(body->damageTaken, c.reaches ? boomer->attackDamage : 0.f);
        EXPECT_FLOAT_EQ(other->HP(), c.reaches ? 0.f : otherHp);
        EXPECT_FLOAT_EQ(tough->HP(), c.reaches ? 150.f : 300.f);
        // Inside its own blast: its next step finds it dead, and it counts as a kill.
        EXPECT_LE(boomer->HP(), 0.f);
        boomer->DoLogic(0.f);
        EXPECT_EQ(boomer->GetState(), Enemy::DEAD_STATE);
        // The dormant one woke up to the blast and died at once.
        EXPECT_EQ(other->GetState(), c.reaches ? Enemy::DEAD_STATE : Enemy::WAIT_STATE);
        EXPECT_EQ(scene()->Killed(), killedBefore + (c.reaches ? 2 : 1));
        body->damageTaken = 0;
    }
}

TEST_F(EnemyKindsBehaviourTest, HitsNeverMakeTheBoomerFlinchOrRageButWakeIt) {
    auto boomer = SpawnKind<Zombie_Boomer>(EnemyType::E_ZIBAO, {0, kFloor, 0}, Enemy::WAIT_STATE);
    boomer->angeryPercent = 0.9f;
    boomer->angeryProbability = 1.f;
    DamageProperty dp = Damage(boomer->MaxHp * 0.2f);
    boomer->OnHit(dp, WeaponType::AssaultRifle, boomer->GetPosition());
    EXPECT_EQ(boomer->GetState(), Enemy::WAKEUP_STATE);
    boomer->SetState(Enemy::CATCHING_STATE, false);
    boomer->OnHit(dp, WeaponType::AssaultRifle, boomer->GetPosition());
    EXPECT_EQ(boomer->GetState(), Enemy::CATCHING_STATE);
    EXPECT_FALSE(boomer->IsAngery());
    EXPECT_FLOAT_EQ(boomer->HP(), boomer->MaxHp * 0.6f);
}

// The blast from its clip's event, then death; a new enemy on the recycled object shows its body
// again, and its attack reports its end again.
TEST_F(EnemyKindsBehaviourTest, BoomerBlowsUpFromItsClipAndComesBackWholeFromThePool) {
    body->Place({0, kFloor, 3});
    auto boomer =
        SpawnKind<Zombie_Boomer>(EnemyType::E_ZIBAO, {0, kFloor, 0}, Enemy::ATTACK_STATE, body.get());
    engine::GameObject* obj = boomer->GetObject();
    StepSeconds(1.3f);
    EXPECT_EQ(body->hits, 1);
    EXPECT_EQ(boomer->GetState(), Enemy::DEAD_STATE);
    EXPECT_FALSE(boomer->upMesh->activeSelf());
    StepSeconds(3.2f);
    EXPECT_EQ(scene()->GetEnemies().count(obj->name()), 0u);
    EXPECT_FALSE(obj->activeSelf());

    // Back from the pool with huge hit points, so that its blast leaves it alive: the attack
    // state must still end it when the clip has played through.
    obj->SetActive(true);
    auto again = Bind<Zombie_Boomer>(obj, EnemyType::E_ZIBAO, Enemy::WAIT_STATE, body.get());
    EXPECT_TRUE(again->upMesh->activeSelf());
    EXPECT_FALSE(again->particleEffect->activeSelf());
    EXPECT_TRUE(again->headObject->activeInHierarchy());
    auto* attack = again->animator->GetBehaviour<AttackListener>();
    ASSERT_NE(attack, nullptr);
    attack->OnStateEnter(again->animator.get(), {}, 0);
    again->SetAnimationStart(E_ANIMATION::ATTACK);
    engine::AnimatorStateInfo end;
    end.normalizedTime = 1.f;
    attack->OnStateUpdate(again->animator.get(), end, 0);
    EXPECT_TRUE(again->GetAnimationEnds(E_ANIMATION::ATTACK));
}

// ---- the thrower ----

struct SightCase {
    const char* what;
    vec3 target;
    bool wall;
    bool throws;
};

TEST_F(EnemyKindsBehaviourTest, ThrowerThrowsOnlyWithAClearLineOnTheSameFloorWithinItsRadius) {
    const SightCase cases[] = {
        {"9 units, clear", {0, 0, 9}, false, true},         {"1 unit higher", {0, 1, 9}, false, true},
        {"2 units higher", {0, 2, 9}, false, false},        {"1.9 units lower", {0, -1.9f, 9}, false, true},
        {"beyond the radius", {0, 0, 10.5f}, false, false}, {"behind a wall", {0, 0, 9}, true, false},
    };
    auto thrower = SpawnKind<Zombie_Throw>(EnemyType::E_THROW, {0, kFloor, 0}, Enemy::WAIT_STATE, body.get());
    ASSERT_TRUE(thrower->isSpecial);
    EXPECT_FLOAT_EQ(thrower->throwRadius, 10.f);
    for (const SightCase& c : cases) {
        SCOPED_TRACE(c.what);
        body->Place(vec3(0, kFloor, 0) + c.target);
        engine::GameObject* wall = c.wall ? Wall({0, kFloor + 1, 4.5f}, {4, 2, 0.3f}) : nullptr;
        RunFrames(1);
        EXPECT_EQ(thrower->CouldEnterAttackState(), c.throws);
        if (wall) engine::DestroyImmediate(wall);
    }
    // A defended person is thrown at only when the player's collider is the first thing on the line.
    BodyTarget person("DefendModeTarget");
    person.Place({0, kFloor, 8});
    thrower->SetTarget(&person);
    body->Place({5, kFloor, 0});
    RunFrames(1);
    EXPECT_FALSE(thrower->CouldEnterAttackState());
    body->Place({0, kFloor, 4});
    RunFrames(1);
    EXPECT_TRUE(thrower->CouldEnterAttackState());

    // Without its can, the melee range.
    thrower->SetTarget(body.get());
    thrower->SetStateSpeical(false);
    body->Place({0, kFloor, 9});
    RunFrames(1);
    EXPECT_FALSE(thrower->CouldEnterAttackState());
    body->Place({0, kFloor, 2});
    EXPECT_TRUE(thrower->CouldEnterAttackState());
}

TEST_F(EnemyKindsBehaviourTest, ThrowerThrowsItsCanAlongTheCurveAndThenFightsEmptyHanded) {
    body->Place({0, kFloor, 8});
    auto thrower =
        SpawnKind<Zombie_Throw>(EnemyType::E_THROW, {0, kFloor, 0}, Enemy::CATCHING_STATE, body.get());
    ASSERT_TRUE(thrower->jerricanObject);
    engine::GameObject* can = thrower->jerricanObject.get();
    WoodBoxScript* box = thrower->woodBox.get();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->bindEnemy, thrower.get());
    EXPECT_EQ(can->transform()->parent(), thrower->jerricanRoot->transform());
    EXPECT_TRUE(thrower->animator->GetBool("isSpecial"));
    // The catching step found a clear throw and went straight to attacking.
    EXPECT_EQ(thrower->GetState(), Enemy::ATTACK_STATE);

    engine::Ref<engine::GameObject> canRef = can;
    float highest = -1e9f;
    bool thrown = false;
    vec3 start{0};
    for (int i = 0; i < 60 * 3 && canRef; ++i) {
        StepAll(1);
        if (!thrown && box->startBezier) {
            thrown = true;
            start = box->startPos;
            EXPECT_EQ(can->transform()->parent(), nullptr);
            EXPECT_FALSE(thrower->isSpecial);
            EXPECT_FALSE(thrower->jerricanObject);
            EXPECT_FALSE(thrower->animator->GetBool("isSpecial"));
            EXPECT_EQ(box->bindEnemy, nullptr);
            // Aimed at the target's position plus one unit up, with the thrower's damage.
            EXPECT_NEAR(glm::distance(box->endPos, body->GetTransform()->position() + vec3(0, 1, 0)), 0.f,
                        1e-3f);
            EXPECT_FLOAT_EQ(box->dmg2Player, thrower->attackDamage);
        }
        if (thrown && canRef) highest = std::max(highest, can->transform()->position().y);
    }
    ASSERT_TRUE(thrown);
    // It flew an arc over the line (3 units above the middle: 1.5 at the top) and blew up on the
    // target within the flight.
    EXPECT_GT(highest, std::max(start.y, body->GetTransform()->position().y + 1) + 1.f);
    EXPECT_FALSE(canRef);

    // Empty-handed: the melee range, and its swings deal nothing.
    body->Place({0, kFloor, 1.8f});
    const int hits = body->hits;
    StepSeconds(3);
    EXPECT_EQ(thrower->GetState(), Enemy::ATTACK_STATE);
    EXPECT_EQ(body->hits, hits);
    // And now it flinches like any other.
    DamageProperty dp = Damage(1);
    thrower->OnHit(dp, WeaponType::AssaultRifle, thrower->GetPosition());
    EXPECT_EQ(thrower->GetState(), Enemy::GOTHIT_STATE);
    EXPECT_EQ(ErrorCount(), 0);
}

TEST_F(EnemyKindsBehaviourTest, ThrownCanThatTouchesNothingEndsAfterABoundedFlight) {
    // A target without a body: the can passes through the end of its curve and flies on.
    engine::GameObject* mark = engine::GameObject::Create("Mark");
    mark->transform()->SetPosition({0, kFloor, 6});
    class Mark : public BodyTarget {
    public:
        explicit Mark(engine::Transform* t) : BodyTarget("Nobody"), at(t) { object->SetActive(false); }
        engine::Transform* GetTransform() override { return at; }
        engine::Transform* at;
    } nobody(mark->transform());
    auto thrower = SpawnKind<Zombie_Throw>(EnemyType::E_THROW, {0, kFloor, 0}, Enemy::WAIT_STATE, &nobody);
    engine::Ref<engine::GameObject> can = thrower->jerricanObject;
    ASSERT_TRUE(can);
    thrower->OnSpecialEventFrame();
    ASSERT_TRUE(can);
    StepSeconds(WoodBoxScript::kMaxFlightTime - 0.5f);
    EXPECT_TRUE(can);
    StepSeconds(1.f);
    EXPECT_FALSE(can);
    // A second throw event finds no can and does nothing.
    thrower->OnSpecialEventFrame();
    EXPECT_EQ(ErrorCount(), 0);
}

TEST_F(EnemyKindsBehaviourTest, ThrowerKilledWithItsCanBlowsUpWhereItStandsAndDiesOnce) {
    auto thrower =
        SpawnKind<Zombie_Throw>(EnemyType::E_THROW, {0, kFloor, 0}, Enemy::CATCHING_STATE, body.get());
    auto near = SpawnKind<Zombie_1>(EnemyType::E_NORMAL_1, {1, kFloor, 0}, Enemy::WAIT_STATE);
    engine::Ref<engine::GameObject> can = thrower->jerricanObject;
    engine::Ref<WoodBoxScript> box = thrower->woodBox;
    ASSERT_TRUE(can && box);
    const int killed = scene()->Killed();
    // Carrying, a body hit does not flinch it; its death is found by its next step.
    DamageProperty dp = Damage(thrower->HP());
    thrower->OnHit(dp, WeaponType::AssaultRifle, thrower->GetPosition());
    EXPECT_EQ(thrower->GetState(), Enemy::CATCHING_STATE);
    StepAll(1);
    EXPECT_EQ(thrower->GetState(), Enemy::DEAD_STATE);
    EXPECT_FALSE(thrower->isSpecial);
    EXPECT_TRUE(box->exploded());
    EXPECT_LE(near->HP(), 0.f);
    StepAll(1);
    EXPECT_FALSE(can);
    EXPECT_EQ(near->GetState(), Enemy::DEAD_STATE);
    EXPECT_EQ(scene()->Killed(), killed + 2);
    StepAll(10);
    EXPECT_EQ(scene()->Killed(), killed + 2);
}

TEST_F(EnemyKindsBehaviourTest, DormantThrowerWakesWhenShotAndDiesAtOnceWhenShotDead) {
    auto a = SpawnKind<Zombie_Throw>(EnemyType::E_THROW, {-4, kFloor, 0}, Enemy::WAIT_STATE);
    DamageProperty small = Damage(1);
    a->OnHit(small, WeaponType::AssaultRifle, a->GetPosition());
    EXPECT_EQ(a->GetState(), Enemy::WAKEUP_STATE);
    // Waking up, a carrying thrower does not flinch.
    a->OnHit(small, WeaponType::AssaultRifle, a->GetPosition());
    EXPECT_EQ(a->GetState(), Enemy::WAKEUP_STATE);

    auto b = SpawnKind<Zombie_Throw>(EnemyType::E_THROW, {4, kFloor, 0}, Enemy::WAIT_STATE);
    const int killed = scene()->Killed();
    const int heads = data->HeadShotNum();
    DamageProperty lethal = Damage(b->HP());
    b->OnHeadShoot(lethal, WeaponType::AssaultRifle, b->GetPosition() + vec3(0, 1.7f, 0));
    EXPECT_EQ(b->GetState(), Enemy::DEAD_STATE);
    EXPECT_EQ(scene()->Killed(), killed + 1);
    EXPECT_EQ(data->HeadShotNum(), heads + 1);
    EXPECT_FALSE(b->headObject->activeSelf());
    EXPECT_TRUE(b->headBloodParticle->activeSelf());
    // Another headshot on the body counts nothing.
    b->OnHeadShoot(lethal, WeaponType::AssaultRifle, b->GetPosition());
    EXPECT_EQ(data->HeadShotNum(), heads + 1);
    EXPECT_EQ(scene()->Killed(), killed + 1);
}

// The guns' infinite damage (one-shot kill) leaves the kinds surely dead with finite hit points,
// so that a blast dealing "their own hp" in the same frame cannot turn them into NaN.
TEST_F(EnemyKindsBehaviourTest, InfiniteShotThenABlastLeavesTheKindsDead) {
    std::vector<std::shared_ptr<Enemy>> kindsHit = {
        SpawnKind<Zombie_Boomer>(EnemyType::E_ZIBAO, {-4, kFloor, 0}, Enemy::IDLE_STATE),
        SpawnKind<Zombie_Throw>(EnemyType::E_THROW, {4, kFloor, 0}, Enemy::IDLE_STATE),
    };
    for (const std::shared_ptr<Enemy>& e : kindsHit) {
        ASSERT_NE(e, nullptr);
        SCOPED_TRACE(static_cast<int>(e->EnemyType()));
        DamageProperty inf = Damage(std::numeric_limits<float>::infinity());
        e->OnHit(inf, WeaponType::AssaultRifle, e->GetPosition());
        EXPECT_TRUE(std::isfinite(e->HP()));
        EXPECT_LE(e->HP(), 0.f);
        DamageProperty blast = Damage(e->HP());
        e->OnHit(blast, WeaponType::NoGun, e->GetPosition());
        EXPECT_TRUE(std::isfinite(e->HP()));
        EXPECT_LE(e->HP(), 0.f);
    }
}

// ---- glue ----

// Counts what the event listener passes on.
class RecordingEnemy : public Enemy {
public:
    void CheckHit() override { calls.push_back("blast"); }
    void CheckHit(bool isLeftHand) override { calls.push_back(isLeftHand ? "left" : "right"); }
    void OnSpecialEventFrame() override { calls.push_back("special"); }
    std::vector<std::string> calls;
};

TEST_F(EnemyKindsBehaviourTest, EventListenerPassesClipEventsOnOnceBound) {
    auto* listener = engine::GameObject::Create("Model")->AddComponent<EnemyAnimatorEventListener>();
    listener->OnEnemyAttackFrameLeftHand();  // unbound: nothing
    RecordingEnemy e;
    listener->enemy = &e;
    for (const char* m : {"OnEnemyAttackFrameLeftHand", "OnEnemyAttackFrameRightHand", "OnEnemyAttackFrame",
                          "OnEnemySpecialEventFrame", "OnDeadAnimationOver"})
        listener->gameObject()->SendMessage(m);
    EXPECT_EQ(e.calls, (std::vector<std::string>{"left", "right", "blast", "special"}));
    EXPECT_EQ(ErrorCount(), 0);
}

TEST_F(EnemyKindsBehaviourTest, StateBehavioursReportTheirAnimationsEnds) {
    auto z = SpawnKind<Zombie_1>(EnemyType::E_NORMAL_1, {0, kFloor, 0}, Enemy::WAIT_STATE);
    engine::Animator* a = z->animator.get();
    engine::AnimatorStateInfo cut, full;
    cut.normalizedTime = 0.4f;
    full.normalizedTime = 1.05f;

    // Hurt and rage: entering marks the animation running; only a full play ends it.
    struct Timed {
        BaseListener* b;
        E_ANIMATION flag;
    };
    for (const Timed t : {Timed{a->GetBehaviour<HurtListener>(), E_ANIMATION::HURT},
                          Timed{a->GetBehaviour<AngeryListener>(), E_ANIMATION::ANGERY}}) {
        ASSERT_NE(t.b, nullptr);
        EXPECT_EQ(t.b->enemy, z.get());  // bound by Init
        z->ClearAllAnimationStateTag();
        t.b->OnStateEnter(a, {}, 0);
        EXPECT_FALSE(z->GetAnimationEnds(t.flag));
        t.b->OnStateExit(a, cut, 0);
        EXPECT_FALSE(z->GetAnimationEnds(t.flag));
        t.b->OnStateEnter(a, {}, 0);
        t.b->OnStateExit(a, full, 0);
        EXPECT_TRUE(z->GetAnimationEnds(t.flag));
    }
    // Come-out and wake-up end when their state is left.
    for (const Timed t : {Timed{a->GetBehaviour<ComeOutListener>(), E_ANIMATION::COMEOUT},
                          Timed{a->GetBehaviour<WakeUpListener>(), E_ANIMATION::WAKEUP}}) {
        ASSERT_NE(t.b, nullptr);
        z->SetAnimationStart(t.flag);
        t.b->OnStateExit(a, cut, 0);
        EXPECT_TRUE(z->GetAnimationEnds(t.flag));
    }
    // A melee attack ends only when its state is left, whatever its time.
    auto attacks = a->GetBehaviours<AttackListener>();
    ASSERT_EQ(attacks.size(), 2u);
    z->SetAnimationStart(E_ANIMATION::ATTACK);
    attacks[0]->OnStateEnter(a, {}, 0);
    attacks[0]->OnStateUpdate(a, full, 0);
    EXPECT_FALSE(z->GetAnimationEnds(E_ANIMATION::ATTACK));
    attacks[0]->OnStateExit(a, cut, 0);
    EXPECT_TRUE(z->GetAnimationEnds(E_ANIMATION::ATTACK));

    // A self-destructing enemy's attack ends as its clip plays through, once per entry.
    z->SetEnemyType(EnemyType::E_ZIBAO);
    for (int entry = 0; entry < 2; ++entry) {
        SCOPED_TRACE(entry);
        z->SetAnimationStart(E_ANIMATION::ATTACK);
        attacks[0]->OnStateEnter(a, {}, 0);
        attacks[0]->OnStateUpdate(a, cut, 0);
        EXPECT_FALSE(z->GetAnimationEnds(E_ANIMATION::ATTACK));
        attacks[0]->OnStateUpdate(a, full, 0);
        EXPECT_TRUE(z->GetAnimationEnds(E_ANIMATION::ATTACK));
        z->SetAnimationStart(E_ANIMATION::ATTACK);
        attacks[0]->OnStateUpdate(a, full, 0);  // already reported in this entry
        EXPECT_FALSE(z->GetAnimationEnds(E_ANIMATION::ATTACK));
    }
}

}  // namespace
