// The enemy kinds in the headless test level with the real player, spawned from the battle's
// pools as a spawner does: they chase the player around the cover wall along the nav mesh and hit
// at their hand events, the self-destructing one blows up beside the player and the thrower throws
// only once the wall is out of the way; rifle and shotgun fire kills them, a killing shot to the
// head counting as a headshot and one to the body not; the dead leave the registry 3 seconds later
// and their pooled objects come back healthy, whole and in the controller's default state.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "battle/BaseCameraScript.h"
#include "battle/Player.h"
#include "battle/Weapon.h"
#include "core/DynamicData.h"
#include "enemies/BaseEnemySpawn.h"
#include "enemies/Enemy.h"
#include "enemies/WoodBoxScript.h"
#include "enemies/Zombie_Boomer.h"
#include "enemies/Zombie_Throw.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "tests/support/PlayerSupport.h"

using namespace Rotmarch;
using engine::vec3;

namespace {

constexpr float kFloor = 10000.1f;
// The cover wall between the spawn points and the player (x -9..-3, z 3.7..4.3 in the test level).
constexpr float kCoverMinX = -9.f, kCoverMaxX = -3.f, kCoverMinZ = 3.7f, kCoverMaxZ = 4.3f;

class EnemyKindsScenarioTest : public testsupport::PlayerBattleTest {
protected:
    void Start() {
        Setup s;
        s.firstGun = "AK47";
        s.secondGun = "SPAS12";
        StartBattle(s);
        input = Script();
        spawner = engine::GameObject::Create("TestSpawner")->AddComponent<BaseEnemySpawn>();
        ASSERT_NE(spawner, nullptr);
    }

    std::shared_ptr<Enemy> Spawn(const char* type, vec3 at, EnemyState* first) {
        engine::GameObject* point = engine::GameObject::Create("SpawnPoint");
        point->transform()->SetPosition(at);
        BaseEnemySpawnInfo info(point->transform(), type, 1, 0, 0);
        std::shared_ptr<Enemy> e = spawner->SpawnEnemy(info, first, 0);
        EXPECT_NE(e, nullptr) << type;
        return e;
    }

    // Puts the enemy where the camera's aim ray passes through its head (or its chest), facing the
    // player, a few metres ahead.
    void PutOnAimRay(Enemy& e, bool head) {
        engine::Transform* cam = scene->GetCamera()->CameraTransform();
        ASSERT_NE(cam, nullptr);
        const float ahead = glm::distance(cam->position(), player->GetTransform()->position()) + 5.f;
        const vec3 aim = cam->position() + cam->forward() * ahead;
        engine::Transform* t = e.GetTransform();
        t->SetRotation(
            engine::Quat::LookRotation(-glm::normalize(vec3(cam->forward().x, 0, cam->forward().z))));
        t->SetPosition({aim.x, kFloor, aim.z});
        RunFrames(1);
        const float height = head ? e.headCollider->bounds().center.y - kFloor : 1.1f;
        t->SetPosition(aim - vec3(0, height, 0));
        RunFrames(1);
    }

    // Fires the gun in hand until the enemy is dead (or the shots run out).
    bool ShootDead(Enemy& e, int maxShots = 40) {
        for (int i = 0; i < maxShots && e.GetState() != Enemy::DEAD_STATE; ++i) {
            player->GetWeapon()->Fire(0);
            RunFrames(3);
        }
        return e.GetState() == Enemy::DEAD_STATE;
    }

    testsupport::ScriptedInput* input = nullptr;
    BaseEnemySpawn* spawner = nullptr;
};

TEST_F(EnemyKindsScenarioTest, KindsChaseAroundTheCoverAndHitAtTheirHandEvents) {
    Start();
    const vec3 playerPos = player->GetTransform()->position();
    // Behind the cover: the straight line to the player crosses the wall.
    std::vector<std::shared_ptr<Enemy>> chasers;
    const char* types[] = {"E_NORMAL_1", "E_NORMAL_4", "E_NV", "E_PAPA", "E_GUNZI", "E_DOG"};
    for (int i = 0; i < 6; ++i) {
        auto e = Spawn(types[i], {-7.5f + 0.9f * i, kFloor, 7.f}, Enemy::CATCHING_STATE);
        ASSERT_NE(e, nullptr);
        e->attackDamage = 1;
        chasers.push_back(e);
    }
    std::map<Enemy*, bool> reached;
    bool crossedWall = false;
    float lost = 0;  // the player is healed as it goes, so that it lives through the test
    for (int frame = 0; frame < 60 * 60; ++frame) {
        const float before = player->GetHp();
        RunFrames(1);
        lost += before - player->GetHp();
        if (player->GetHp() < 50) player->GetFullyHealed();
        for (auto& e : chasers) {
            const vec3 p = e->GetPosition();
            if (p.x > kCoverMinX && p.x < kCoverMaxX && p.z > kCoverMinZ && p.z < kCoverMaxZ)
                crossedWall = true;
            if (e->GetState() == Enemy::ATTACK_STATE) reached[e.get()] = true;
        }
        if (reached.size() == chasers.size() && lost >= 10) break;
    }
    EXPECT_FALSE(crossedWall);
    EXPECT_EQ(reached.size(), chasers.size());
    for (auto& e : chasers) {
        EXPECT_LT(glm::distance(e->GetPosition(), playerPos), 3.f) << e->Name();
        EXPECT_NEAR(e->GetPosition().y, kFloor, 0.3f) << e->Name();
    }
    // The swings landed (each hand event that reaches the player takes 1).
    EXPECT_GE(lost, 10.f);
    EXPECT_EQ(scene->PlayingState(), PlayingState::GamePlaying);
}

// Whether the segment a-b on the floor plane crosses the cover wall's footprint.
bool CrossesCover(vec3 a, vec3 b) {
    for (int i = 0; i <= 100; ++i) {
        const vec3 p = a + (b - a) * (i / 100.f);
        if (p.x > kCoverMinX && p.x < kCoverMaxX && p.z > kCoverMinZ && p.z < kCoverMaxZ) return true;
    }
    return false;
}

TEST_F(EnemyKindsScenarioTest, BoomerAndThrowerComeAroundTheCover) {
    Start();
    const vec3 playerPos = player->GetTransform()->position();
    // The self-destructing one walks around the wall and blows up beside the player.
    auto boomer =
        std::dynamic_pointer_cast<Zombie_Boomer>(Spawn("E_ZIBAO", {-6, kFloor, 7}, Enemy::CATCHING_STATE));
    ASSERT_NE(boomer, nullptr);
    boomer->attackDamage = 1;
    const float hp0 = player->GetHp();
    bool crossed = false;
    ASSERT_TRUE(RunUntil(
        [&] {
            crossed |= CrossesCover(boomer->GetPosition(), boomer->GetPosition());
            return boomer->GetState() == Enemy::DEAD_STATE;
        },
        30.f));
    EXPECT_FALSE(crossed);
    EXPECT_FALSE(boomer->upMesh->activeSelf());
    EXPECT_LT(glm::distance(boomer->GetPosition(), playerPos), 5.f);
    EXPECT_FLOAT_EQ(player->GetHp(), hp0 - 1);

    // The thrower keeps its can while the wall is in the way and throws once it sees the player.
    auto thrower =
        std::dynamic_pointer_cast<Zombie_Throw>(Spawn("E_THROW", {-6, kFloor, 7}, Enemy::CATCHING_STATE));
    ASSERT_NE(thrower, nullptr);
    thrower->attackDamage = 1;
    engine::Ref<engine::GameObject> can = thrower->jerricanObject;
    ASSERT_TRUE(can);
    bool blockedThrow = false;
    ASSERT_TRUE(RunUntil(
        [&] {
            if (thrower->GetState() == Enemy::ATTACK_STATE && thrower->isSpecial)
                blockedThrow |= CrossesCover(thrower->GetPosition(), playerPos);
            return !thrower->isSpecial;
        },
        30.f));
    EXPECT_FALSE(blockedThrow);
    EXPECT_FALSE(CrossesCover(thrower->GetPosition(), playerPos));
    EXPECT_LT(glm::distance(thrower->GetPosition(), playerPos), thrower->throwRadius);
    ASSERT_TRUE(RunUntil([&] { return !can; }, 6.f));
    EXPECT_FLOAT_EQ(player->GetHp(), hp0 - 2);
}

TEST_F(EnemyKindsScenarioTest, RifleAndShotgunKillHeadshotsCountOnlyToTheHead) {
    Start();
    DynamicData* run = DynamicData::Instance();
    ASSERT_NE(run, nullptr);
    ASSERT_EQ(player->GetWeapon()->GetWeaponType(), WeaponType::AssaultRifle);

    auto a = Spawn("E_NORMAL_2", {8, kFloor, 10}, Enemy::STOP_STATE);
    auto b = Spawn("E_NORMAL_2", {10, kFloor, 10}, Enemy::STOP_STATE);
    auto c = Spawn("E_NORMAL_2", {12, kFloor, 10}, Enemy::STOP_STATE);
    ASSERT_TRUE(a && b && c);
    // One shot each, so that a flinch never moves the head off the aim.
    for (Enemy* e : {a.get(), b.get(), c.get()}) e->hp = 1;
    const int heads0 = run->HeadShotNum(), killed0 = scene->Killed();

    PutOnAimRay(*a, true);
    ASSERT_TRUE(ShootDead(*a));
    EXPECT_EQ(run->HeadShotNum(), heads0 + 1);
    EXPECT_FALSE(a->headObject->activeSelf());
    EXPECT_TRUE(a->headBloodParticle->activeSelf());
    EXPECT_EQ(scene->Killed(), killed0 + 1);

    PutOnAimRay(*b, false);
    ASSERT_TRUE(ShootDead(*b));
    EXPECT_EQ(run->HeadShotNum(), heads0 + 1);
    EXPECT_TRUE(b->headObject->activeSelf());
    EXPECT_EQ(scene->Killed(), killed0 + 2);

    // The shotgun hits what is in its cone ahead, never the head.
    player->ChangeWeapon(1, false);
    RunSeconds(1);
    ASSERT_EQ(player->GetWeapon()->GetWeaponType(), WeaponType::ShotGun);
    PutOnAimRay(*c, false);
    ASSERT_TRUE(ShootDead(*c));
    EXPECT_EQ(run->HeadShotNum(), heads0 + 1);
    EXPECT_EQ(scene->Killed(), killed0 + 3);

    // Three seconds after its death each leaves the registry and its object goes back to the pool.
    std::vector<engine::Ref<engine::GameObject>> objects{a->GetObject(), b->GetObject(), c->GetObject()};
    RunSeconds(2.5f);
    EXPECT_EQ(scene->GetEnemies().count(c->Name()), 1u);
    RunSeconds(1.f);
    for (auto& o : objects) {
        ASSERT_TRUE(o);
        EXPECT_FALSE(o->activeSelf()) << o->name();
    }
    EXPECT_EQ(scene->GetEnemies().count(a->Name()), 0u);
    EXPECT_EQ(scene->GetEnemies().count(c->Name()), 0u);

    // Out of the pool again: the same objects, healthy, whole, not red, in the default state.
    std::vector<std::shared_ptr<Enemy>> again;
    for (int i = 0; i < 3; ++i)
        again.push_back(Spawn("E_NORMAL_2", {-10.f + 2 * i, kFloor, 12}, Enemy::WAIT_STATE));
    for (auto& e : again) {
        SCOPED_TRACE(e->Name());
        bool reused = false;
        for (auto& o : objects) reused |= o.get() == e->GetObject();
        EXPECT_TRUE(reused);
        EXPECT_GT(e->HP(), 0.f);
        EXPECT_FLOAT_EQ(e->HP(), e->MaxHp);
        EXPECT_TRUE(e->headObject->activeInHierarchy());
        EXPECT_TRUE(e->headCollider->gameObject()->activeInHierarchy());
        EXPECT_FALSE(e->headBloodParticle->activeSelf());
        EXPECT_EQ(e->GetObject()->layer(), 9);
        EXPECT_EQ(e->animator->GetCurrentAnimatorStateInfo(0).name(), "Idle");
        for (engine::MeshRenderer* r : e->GetObject()->GetComponentsInChildren<engine::MeshRenderer>())
            EXPECT_EQ(r->material()->GetColor("_MainColor"), engine::Color::White())
                << r->gameObject()->name();
    }
    RunFrames(2);
    for (auto& e : again) EXPECT_EQ(e->animator->GetCurrentAnimatorStateInfo(0).name(), "Wait");
}

TEST_F(EnemyKindsScenarioTest, SelfDestructingAndThrowingKindsComeBackReady) {
    Start();
    // Far from the player: the blast and the can reach only each other.
    auto boomer =
        std::dynamic_pointer_cast<Zombie_Boomer>(Spawn("E_ZIBAO", {12, kFloor, 14}, Enemy::IDLE_STATE));
    ASSERT_NE(boomer, nullptr);
    engine::GameObject* obj = boomer->GetObject();
    boomer->CheckHit();
    RunFrames(1);
    EXPECT_EQ(boomer->GetState(), Enemy::DEAD_STATE);
    EXPECT_FALSE(boomer->upMesh->activeSelf());
    RunSeconds(3.5f);
    EXPECT_FALSE(obj->activeSelf());
    auto next =
        std::dynamic_pointer_cast<Zombie_Boomer>(Spawn("E_ZIBAO", {12, kFloor, 14}, Enemy::WAIT_STATE));
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(next->GetObject(), obj);
    EXPECT_TRUE(next->upMesh->activeInHierarchy());
    EXPECT_FALSE(next->particleEffect->activeSelf());
    EXPECT_FLOAT_EQ(next->HP(), next->MaxHp);
    EXPECT_EQ(next->animator->GetCurrentAnimatorStateInfo(0).name(), "Idle");

    // The thrower in plain sight of the player: its can flies at the player and blows up there;
    // empty-handed it closes in, and its swings deal nothing.
    const vec3 playerPos = player->GetTransform()->position();
    auto thrower = std::dynamic_pointer_cast<Zombie_Throw>(
        Spawn("E_THROW", playerPos + vec3(0, 0, 8), Enemy::CATCHING_STATE));
    ASSERT_NE(thrower, nullptr);
    thrower->attackDamage = 1;
    engine::Ref<engine::GameObject> can = thrower->jerricanObject;
    ASSERT_TRUE(can);
    const float hp0 = player->GetHp();
    ASSERT_TRUE(RunUntil([&] { return !can; }, 4.f));
    EXPECT_FALSE(thrower->isSpecial);
    EXPECT_FLOAT_EQ(player->GetHp(), hp0 - 1);
    ASSERT_TRUE(RunUntil([&] { return thrower->GetState() == Enemy::ATTACK_STATE; }, 10.f));
    RunSeconds(3);
    EXPECT_FLOAT_EQ(player->GetHp(), hp0 - 1);

    // Killed, it goes back to its pool of one and the next thrower takes the same object with a new can.
    engine::GameObject* throwerObj = thrower->GetObject();
    DamageProperty dp;
    dp.damage = thrower->HP();
    thrower->OnHit(dp, WeaponType::AssaultRifle);
    RunSeconds(3.5f);
    EXPECT_FALSE(throwerObj->activeSelf());
    auto second =
        std::dynamic_pointer_cast<Zombie_Throw>(Spawn("E_THROW", {14, kFloor, 14}, Enemy::WAIT_STATE));
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->GetObject(), throwerObj);
    EXPECT_TRUE(second->isSpecial);
    ASSERT_TRUE(second->jerricanObject);
    EXPECT_EQ(second->jerricanRoot->GetComponentsInChildren<WoodBoxScript>().size(), 1u);
}

}  // namespace
